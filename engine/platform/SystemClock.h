#pragma once

#include <optional>

#include "engine/platform/Clock.h"

namespace engine {

// The machine's clock and time zone. Like a device whose owner sets its clock, it can be set to
// another instant (the automation driver's `clock` command): from then on it runs on from that
// instant at the machine's pace, in the machine's time zone.
class SystemClock final : public Clock {
public:
    TimePoint UtcNow() const override;
    DateTime LocalNow() const override { return DateTime::Local(UtcNow()); }
    std::optional<TimePoint> FromLocal(const DateTime& local) const override { return DateTime::FromLocal(local); }

    // The clock reads `now` at this moment and runs on from there.
    void SetOverride(TimePoint now);
    // Back to the machine's own time.
    void ClearOverride() { m_override.reset(); }
    bool HasOverride() const { return m_override.has_value(); }

private:
    struct Override {
        TimePoint setTo;
        std::chrono::steady_clock::time_point setAt;
    };
    std::optional<Override> m_override;
};

} // namespace engine
