/*
 * Turns calendar readings into seconds from 1970 and back, so that adding time is plain integer
 * arithmetic. AddDays goes through AddSeconds, which goes through ToEpochSeconds and
 * FromEpochSeconds; these rest on DaysFromCivil and CivilFromDays, which undo each other for real
 * dates. Only Local and FromLocal ask the C library for the device's time zone.
 */
#include "engine/platform/DateTime.h"

#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so the leap day comes last and one formula gives the day of
    // the year. 1970-01-01 becomes year 1969 with doy 306, era 4 and doe 135080: 4 * 146097 +
    // 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime CivilFromDays(std::int64_t z)
{
    z += 719468;
    // Shifting a negative z first makes the truncating division round down, so doe stays within
    // 0..146096 and fits the unsigned steps below.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    DateTime out;
    out.year = static_cast<int>(y);
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    return out;
}

// Rounds down where plain division truncates toward zero: -1 / 86400 gives -1, which leaves a rest
// of 86399, or 23:59:59 on 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

DateTime FromTm(const std::tm& parts)
{
    // A leap second (60) reads as 59, to keep second within 0..59.
    return DateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                    parts.tm_hour,        parts.tm_min,     parts.tm_sec > 59 ? 59 : parts.tm_sec};
}

std::time_t ToTimeT(Instant instant)
{
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count());
}

} // namespace

bool DateTime::IsValid() const
{
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return false;
    // A day past the month's end rolls over, so 2023-02-29 comes back as 2023-03-01 and fails the
    // comparison.
    const DateTime back = CivilFromDays(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    return back.year == year && back.month == month && back.day == day;
}

DateTime DateTime::Date() const
{
    return DateTime{year, month, day, 0, 0, 0};
}

DateTime DateTime::AddDays(int days) const
{
    // Widened first: a 32-bit product would overflow past 24855 days.
    return AddSeconds(static_cast<std::int64_t>(days) * kSecondsPerDay);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const
{
    return FromEpochSeconds(ToEpochSeconds() + seconds);
}

std::int64_t DateTime::ToEpochSeconds() const
{
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(std::int64_t seconds)
{
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    DateTime out = CivilFromDays(days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

DateTime DateTime::Utc(Instant instant)
{
    return FromEpochSeconds(std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count());
}

DateTime DateTime::Local(Instant instant)
{
    const std::time_t seconds = ToTimeT(instant);
    std::tm parts{};
    if (!localtime_r(&seconds, &parts))
        return Utc(instant);
    return FromTm(parts);
}

std::optional<Instant> DateTime::FromLocal(const DateTime& local)
{
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    parts.tm_isdst = -1;  // let the zone rules decide
    // mktime normalizes out-of-range fields instead of failing, so 31 April is taken as 1 May.
    const std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return Instant(std::chrono::seconds(seconds));
}

} // namespace engine
