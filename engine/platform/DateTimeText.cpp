/*
 * Reads and writes dates at fixed positions in the text. Digits and CharAt check bounds
 * themselves, so ReadDate and ReadTime can probe text of any length; both parsers build on these
 * two, then leave impossible dates to DateTime::IsValid. Bad text comes back as a failed Result
 * that quotes the input and gives a reason. ParseIso8601 turns to the Clock only when the text
 * names no zone.
 */
#include "engine/platform/DateTimeText.h"

#include <fmt/format.h>

#include <optional>

#include "engine/platform/Clock.h"

namespace engine {
namespace {

// Reads a fixed number of digits at `pos`; nothing if any of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        // Signs and spaces are refused too, so "+1" fails where two digits are due.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool CharAt(std::string_view text, std::size_t pos, char expected)
{
    return pos < text.size() && text[pos] == expected;
}

// "yyyy-MM-dd" at the start of `text`.
std::optional<DateTime> ReadDate(std::string_view text)
{
    const auto y = Digits(text, 0, 4);
    const auto m = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    if (!y || !m || !d || !CharAt(text, 4, '-') || !CharAt(text, 7, '-'))
        return std::nullopt;
    return DateTime{*y, *m, *d, 0, 0, 0};
}

// "HH:mm:ss" at `pos`, into `value`.
bool ReadTime(std::string_view text, std::size_t pos, DateTime& value)
{
    const auto h = Digits(text, pos, 2);
    const auto mi = Digits(text, pos + 3, 2);
    const auto s = Digits(text, pos + 6, 2);
    if (!h || !mi || !s || !CharAt(text, pos + 2, ':') || !CharAt(text, pos + 5, ':'))
        return false;
    // Written only once the whole time has been read, so a failure leaves value untouched.
    value.hour = *h;
    value.minute = *mi;
    value.second = *s;
    return true;
}

// The years the device clock can be set to.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;

template <class T>
Result<T> Refuse(std::string_view text, std::string_view why)
{
    return Result<T>::Failure(fmt::format("\"{0}\" is not a date and time: {1}", text, why));
}

} // namespace

std::string DateTimeText::Format(const DateTime& v)
{
    return fmt::format("{0:04}-{1:02}-{2:02} {3:02}:{4:02}:{5:02}", v.year, v.month, v.day, v.hour, v.minute,
                       v.second);
}

Result<DateTime> DateTimeText::Parse(std::string_view text)
{
    constexpr std::size_t kLength = 19;
    std::optional<DateTime> value = ReadDate(text);
    // ReadTime comes last because it writes into *value, which must exist by then. The exact
    // length refuses trailing text, which the readers would not notice.
    if (text.size() != kLength || !value || !CharAt(text, 10, ' ') || !ReadTime(text, 11, *value))
        return Refuse<DateTime>(text, "the form is yyyy-MM-dd HH:mm:ss");
    if (!value->IsValid())
        return Refuse<DateTime>(text, "no such date or time of day");
    return *value;
}

Result<Instant> DateTimeText::ParseIso8601(std::string_view text, const Clock& zone)
{
    using TimePoint = Instant;
    std::optional<DateTime> value = ReadDate(text);
    if (!value)
        return Refuse<TimePoint>(text, "expected yyyy-MM-ddTHH:mm:ss");
    // The date takes 10 characters; the separator and HH:mm:ss take 9 more. A date alone skips the
    // block below and keeps 00:00:00 and an empty suffix, so a zone can follow only a time.
    std::size_t pos = 10;
    std::chrono::nanoseconds fraction{0};
    if (pos < text.size()) {
        if (!(CharAt(text, pos, 'T') || CharAt(text, pos, ' ')) || !ReadTime(text, pos + 1, *value))
            return Refuse<TimePoint>(text, "expected yyyy-MM-ddTHH:mm:ss");
        pos += 9;
        if (CharAt(text, pos, '.') || CharAt(text, pos, ',')) {
            std::size_t digits = 0;
            std::int64_t nanos = 0;
            // Digits past the ninth are consumed but dropped, so nanos cannot overflow and the
            // zone after them is still found. Shorter fractions are scaled up: ".25" gives 25, and
            // seven more tens make 250000000.
            for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits)
                if (digits < 9)
                    nanos = nanos * 10 + (text[pos] - '0');
            if (digits == 0)
                return Refuse<TimePoint>(text, "a fraction of a second needs digits");
            for (std::size_t i = digits; i < 9; ++i)
                nanos *= 10;
            fraction = std::chrono::nanoseconds(nanos);
        }
    }
    if (!value->IsValid())
        return Refuse<TimePoint>(text, "no such date or time of day");
    if (value->year < kFirstYear || value->year > kLastYear)
        return Refuse<TimePoint>(text, fmt::format("the clock takes the years {0} to {1}", kFirstYear, kLastYear));
    const std::string_view suffix = text.substr(pos);
    // Stays empty when no zone was written, which differs from Z, an offset of 0.
    std::optional<std::int64_t> offsetSeconds;
    if (suffix == "Z" || suffix == "z") {
        offsetSeconds = 0;
    } else if (!suffix.empty()) {
        const auto h = Digits(suffix, 1, 2);
        const auto m = Digits(suffix, 4, 2);
        // The size is tested first, so suffix[3] is in range.
        if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') || suffix[3] != ':' || !h || !m ||
            *h > 23 || *m > 59)
            return Refuse<TimePoint>(text, "the zone is Z or +HH:MM");
        offsetSeconds = (suffix[0] == '-' ? -1 : 1) * (*h * 3600 + *m * 60);
    }
    // Local time is UTC plus the offset, so the offset is subtracted: 08:30:00+02:00 is 06:30:00
    // UTC. The cast drops what is below a microsecond.
    if (offsetSeconds)
        return TimePoint(std::chrono::seconds(value->ToEpochSeconds() - *offsetSeconds)) +
               std::chrono::duration_cast<TimePoint::duration>(fraction);
    const std::optional<TimePoint> local = zone.FromLocal(*value);
    if (!local)
        return Refuse<TimePoint>(text, "the clock's time zone cannot place that local time");
    return *local + std::chrono::duration_cast<TimePoint::duration>(fraction);
}

std::string DateTimeText::FormatIso8601Utc(Instant instant)
{
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(instant.time_since_epoch()).count();
    // Rounds down so that the milliseconds stay within 0..999: -1 gives second -1 and 999 ms,
    // printed as 1969-12-31T23:59:59.999Z.
    const std::int64_t seconds = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
    const DateTime v = DateTime::FromEpochSeconds(seconds);
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}.{6:03}Z", v.year, v.month, v.day, v.hour, v.minute,
                       v.second, millis - seconds * 1000);
}

} // namespace engine
