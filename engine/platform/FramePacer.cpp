#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/core/Log.h"

namespace engine {

FramePacer::FramePacer(int refreshRate, bool vsync, Now now, SleepUntil sleepUntil)
    : m_period(std::chrono::nanoseconds(1'000'000'000LL / (refreshRate > 0 ? refreshRate : kDefaultRate))),
      m_now(std::move(now)),
      m_sleepUntil(std::move(sleepUntil)),
      m_pacing(!vsync)
{
    if (m_pacing)
        Log::Info("No vsync: frames are paced at {0} a second", 1'000'000'000LL / m_period.count());
}

FramePacer::FramePacer(int refreshRate, bool vsync)
    : FramePacer(
          refreshRate, vsync, [] { return std::chrono::steady_clock::now(); },
          [](TimePoint until) { std::this_thread::sleep_until(until); })
{
}

void FramePacer::FrameShown()
{
    const TimePoint now = m_now();
    if (!m_pacing) {
        Probe(now);
        return;
    }
    // One frame's turn after the last; a frame that came late starts the count afresh instead of
    // letting the next ones hurry to catch up.
    m_next += m_period;
    if (m_next + m_period < now)
        m_next = now;
    if (m_next > now)
        m_sleepUntil(m_next);
}

void FramePacer::Probe(TimePoint now)
{
    if (m_probed < 0) {
        m_probeStart = now;
        m_probed = 0;
        return;
    }
    if (++m_probed < kProbeFrames)
        return;
    // Vsync holds when the frames took about a period each; well under that, it does not.
    if (now - m_probeStart < m_period * kProbeFrames * 3 / 4) {
        m_pacing = true;
        m_next = now;
        Log::Info("Vsync does not hold: frames are paced at {0} a second", 1'000'000'000LL / m_period.count());
    }
    m_probed = 0;
    m_probeStart = now;
}

} // namespace engine
