#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/DateTime.h"

namespace engine {

class Clock;

// The one date-and-time text of the game, the same on every device whatever its language or
// region: "2027-03-01 00:00:00" (yyyy-MM-dd HH:mm:ss). Stored dates and displayed times use it.
class DateTimeText {
public:
    static std::string Format(const DateTime& value);
    // Reads exactly that form; anything else (or an impossible date) is a failure that says why.
    static Result<DateTime> Parse(std::string_view text);

    // An instant in ISO-8601, as the automation driver's `clock` command takes it:
    // "2027-03-01T08:30:00" (local to `zone`, the clock it will set), with an optional fraction
    // ".250" and an optional zone "Z" or "+02:00"; a space may stand for the "T"; "2027-03-01"
    // alone is local midnight.
    static Result<Instant> ParseIso8601(std::string_view text, const Clock& zone);
    // An instant as UTC ISO-8601 with milliseconds: "2027-03-01T08:30:00.250Z".
    static std::string FormatIso8601Utc(Instant instant);
};

} // namespace engine
