/*
 * Tick measures time only in real mode; the other modes return stored seconds.
 */
#include "engine/platform/PlayFrameClock.h"

namespace engine {

double PlayFrameClock::Tick()
{
    switch (m_mode) {
    case Mode::Fixed:
        return m_step;
    case Mode::Given:
        return m_given;
    case Mode::Real:
        break;
    }
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - m_counted);
    // Advanced by the truncated amount, not to now, which keeps the remainder.
    m_counted += micros;
    return MicrosecondsToSeconds(micros.count());
}

void PlayFrameClock::UseRealTime()
{
    // A repeated call must not discard time not yet counted.
    if (m_mode != Mode::Real)
        m_counted = SteadyClock::now();
    m_mode = Mode::Real;
}

void PlayFrameClock::Give(double seconds)
{
    m_mode = Mode::Given;
    m_given = seconds;
}

} // namespace engine
