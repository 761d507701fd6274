#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

// An instant on the device's clock, to the microsecond: a 64-bit count that reaches every year
// the clock accepts (1970 to 9999), where nanoseconds would stop in 2262.
using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// The machine's clock now.
inline Instant SystemNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// A calendar date and time of day without a zone: what a wall clock shows. Comparisons and day
// arithmetic are on the calendar itself, so a daylight-saving change never shifts a date.
struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // Whether every field is in range, the day included (29 February only in a leap year).
    bool IsValid() const;
    // The same date at 00:00:00.
    DateTime Date() const;
    DateTime AddDays(int days) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // Seconds from 1970-01-01 00:00:00 on the same calendar.
    std::int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(std::int64_t seconds);

    // The calendar reading of an instant in UTC, and in the device's time zone.
    static DateTime Utc(Instant instant);
    static DateTime Local(Instant instant);
    // The instant a local reading stands for, or nothing when the device cannot tell.
    static std::optional<Instant> FromLocal(const DateTime& local);
};

} // namespace engine
