#pragma once

#include <chrono>
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The device's wall clock: the current instant, and the date and time its owner reads locally.
// Frame time comes from FrameClock instead; this one is for dates and time stamps.
class Clock {
public:
    using TimePoint = Instant;

    virtual ~Clock() = default;
    // The current instant (UTC).
    virtual TimePoint UtcNow() const = 0;
    // The current local date and time of the device.
    virtual DateTime LocalNow() const = 0;
    // The instant that a local reading of this clock stands for, in the clock's own time zone;
    // nothing when the zone cannot place it.
    virtual std::optional<TimePoint> FromLocal(const DateTime& local) const = 0;
};

} // namespace engine
