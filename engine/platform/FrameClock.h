#pragma once

#include <chrono>

namespace engine {

// The source of frame time. Each Tick returns the seconds since the previous Tick.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Tick() = 0;
};

// Real time, for a window: the steady clock of the machine.
class SteadyFrameClock final : public FrameClock {
public:
    double Tick() override
    {
        const auto now = std::chrono::steady_clock::now();
        const double delta = m_started ? std::chrono::duration<double>(now - m_last).count() : 0.0;
        m_last = now;
        m_started = true;
        return delta;
    }

private:
    std::chrono::steady_clock::time_point m_last;
    bool m_started = false;
};

// A fixed step per frame, for headless runs: the same script gives the same run on any machine.
class FixedStepFrameClock final : public FrameClock {
public:
    explicit FixedStepFrameClock(double step = 1.0 / 60.0) : m_step(step) {}
    double Tick() override { return m_step; }

private:
    double m_step;
};

} // namespace engine
