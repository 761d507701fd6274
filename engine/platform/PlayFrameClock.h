#pragma once

#include <chrono>
#include <cstdint>

#include "engine/platform/FrameClock.h"

namespace engine {

// The frame time of the program, in one of three ways that can change between frames: a fixed
// step (headless runs, scripts), the machine's real elapsed time (play in a window, a script with
// real pacing) or a time given for each frame from outside (a replay). Real time is counted in
// whole microseconds, the remainder carried to the next frame, so that a recording can write
// each frame time exactly in a few digits and a replay gives the game the very same number.
class PlayFrameClock final : public FrameClock {
public:
    enum class Mode { Fixed, Real, Given };

    explicit PlayFrameClock(double step = 1.0 / 60.0) : m_step(step) {}

    double Tick() override;

    Mode GetMode() const { return m_mode; }
    // A fixed step of `step` seconds a frame.
    void UseFixedStep() { m_mode = Mode::Fixed; }
    // Real time from now on; the first frame after the switch counts from this call.
    void UseRealTime();
    // The next frames last `seconds` each, until told otherwise.
    void Give(double seconds);
    double Step() const { return m_step; }

    // A frame time of whole microseconds as the game sees it, in seconds.
    static double MicrosecondsToSeconds(std::int64_t micros) { return static_cast<double>(micros) / 1e6; }

private:
    using SteadyClock = std::chrono::steady_clock;

    Mode m_mode = Mode::Fixed;
    double m_step;
    double m_given = 0.0;
    SteadyClock::time_point m_counted;  // real time counted into frames so far
};

} // namespace engine
