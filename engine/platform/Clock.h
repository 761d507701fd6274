#pragma once

#include <chrono>

#include "engine/platform/DateTime.h"

namespace engine {

// The device's wall clock: the current instant, and the date and time its owner reads locally.
// Frame time comes from FrameClock instead; this one is for dates and time stamps.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    // The current instant (UTC).
    virtual TimePoint UtcNow() const = 0;
    // The current local date and time of the device.
    virtual DateTime LocalNow() const = 0;
};

} // namespace engine
