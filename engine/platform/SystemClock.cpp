#include "engine/platform/SystemClock.h"

namespace engine {

Clock::TimePoint SystemClock::UtcNow() const
{
    if (!m_override)
        return SystemNow();
    // Counted on the steady clock, so a change of the machine's clock does not move it.
    const auto elapsed = std::chrono::steady_clock::now() - m_override->setAt;
    return m_override->setTo + std::chrono::duration_cast<TimePoint::duration>(elapsed);
}

void SystemClock::SetOverride(TimePoint now)
{
    m_override = Override{now, std::chrono::steady_clock::now()};
}

} // namespace engine
