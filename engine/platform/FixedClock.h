#pragma once

#include <chrono>

#include "engine/platform/Clock.h"

namespace engine {

// A clock that stands still until told otherwise, in a time zone of a fixed offset from UTC:
// for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimePoint now = TimePoint{}, std::chrono::seconds utcOffset = std::chrono::seconds{0})
        : m_now(now), m_utcOffset(utcOffset)
    {
    }

    TimePoint UtcNow() const override { return m_now; }
    DateTime LocalNow() const override { return DateTime::Utc(m_now + m_utcOffset); }
    std::optional<TimePoint> FromLocal(const DateTime& local) const override
    {
        return TimePoint(std::chrono::seconds(local.ToEpochSeconds())) - m_utcOffset;
    }

    void Set(TimePoint now) { m_now = now; }
    void Advance(TimePoint::duration by) { m_now += by; }
    void SetUtcOffset(std::chrono::seconds offset) { m_utcOffset = offset; }
    // Sets the clock so that the local reading is `local`.
    void SetLocal(const DateTime& local) { m_now = *FromLocal(local); }

private:
    TimePoint m_now;
    std::chrono::seconds m_utcOffset;
};

} // namespace engine
