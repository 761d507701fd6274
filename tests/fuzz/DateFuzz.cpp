// Feeds arbitrary text to the two date readers: a date they accept is a real one in the years the
// clock takes, and reads back the same from its own text.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/DateTimeText.h"
#include "engine/platform/FixedClock.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace std::chrono;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto date = engine::DateTimeText::Parse(text)) {
        fuzz::Check(date->IsValid());
        const auto again = engine::DateTimeText::Parse(engine::DateTimeText::Format(*date));
        fuzz::Check(again && *again == *date);
    }
    // A zone east of UTC, so local readings cross the day and year boundaries.
    const engine::FixedClock zone(engine::Instant{}, hours(5) + minutes(30));
    if (const auto instant = engine::DateTimeText::ParseIso8601(text, zone)) {
        const engine::DateTime utc = engine::DateTime::Utc(*instant);
        fuzz::Check(utc.year >= 1969 && utc.year <= 10000);
        // What the UTC text can say again: the years the clock takes, to the millisecond.
        if (utc.year >= 1970 && utc.year <= 9999) {
            const auto again = engine::DateTimeText::ParseIso8601(engine::DateTimeText::FormatIso8601Utc(*instant), zone);
            fuzz::Check(again && *again == floor<milliseconds>(*instant));
        }
    }
    return 0;
}
