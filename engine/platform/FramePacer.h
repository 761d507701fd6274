#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Keeps a window from drawing faster than its display shows. Where vsync holds, showing a frame
// already waits for the display and the pacer does nothing; where it was granted but does not
// hold (some virtual and remote displays) or was refused, the pacer notices frames coming much
// faster than the refresh rate and from then on sleeps until each frame's turn.
class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Now = std::function<TimePoint()>;
    using SleepUntil = std::function<void(TimePoint)>;

    static constexpr int kDefaultRate = 60;  // when the display does not say
    static constexpr int kProbeFrames = 30;  // frames timed before vsync is trusted or not

    // `refreshRate` in frames a second (0 or less: unknown); `vsync`: whether it was granted.
    FramePacer(int refreshRate, bool vsync, Now now, SleepUntil sleepUntil);
    // With the steady clock and a real sleep.
    FramePacer(int refreshRate, bool vsync);

    // Called once a frame, after the frame was shown; sleeps when the frame came too early.
    void FrameShown();
    // Whether the pacer sleeps (vsync was refused or does not hold).
    bool Pacing() const { return m_pacing; }
    std::chrono::nanoseconds Period() const { return m_period; }

private:
    void Probe(TimePoint now);

    std::chrono::nanoseconds m_period;
    Now m_now;
    SleepUntil m_sleepUntil;
    bool m_pacing;
    int m_probed = -1;  // frames timed so far; -1 before the first
    TimePoint m_probeStart{};
    TimePoint m_next{};
};

} // namespace engine
