/*
 * Checks the conversions between DateTime, text and instants: the plain "2027-03-01 00:00:00"
 * form, ISO 8601 reading and writing, day arithmetic and local time. Both parsers return a result,
 * so bad text is seen through Ok() and Error() instead of an exception. A text without a zone is
 * read in the zone of the clock passed in. Tests that depend on the machine's zone change TZ
 * through a scoped guard, and since TZ belongs to the whole process, they cannot share it with
 * threads reading local time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

using TimePoint = engine::Instant;

// Sets the process's time zone for one test and puts the previous one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
        setenv("TZ", zone, 1);
        // Makes the C library reread TZ, so local time conversions from here on use the new zone.
        tzset();
    }
    ~TimeZone()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. That differs from an empty TZ: unset means the system's
    // default zone, so the destructor removes the variable in that case.
    std::optional<std::string> m_previous;
};

struct TextCase {
    std::string text;
    DateTime value;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.text;
}

class DateTimeTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTimeTextRoundTrip, FormatsAndReadsBack)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(DateTimeText::Format(c.value), c.text);
    const auto parsed = DateTimeText::Parse(c.text);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(*parsed, c.value);
}

// The values cover zero padding (year 999 is written 0999), the leap day of 2028 and the last
// second before a month begins.
INSTANTIATE_TEST_SUITE_P(Texts, DateTimeTextRoundTrip,
                         ::testing::Values(TextCase{"2027-03-01 00:00:00", {2027, 3, 1, 0, 0, 0}},
                                           TextCase{"2027-02-28 23:59:59", {2027, 2, 28, 23, 59, 59}},
                                           TextCase{"2028-02-29 12:05:09", {2028, 2, 29, 12, 5, 9}},
                                           TextCase{"1970-01-01 00:00:00", {1970, 1, 1, 0, 0, 0}},
                                           TextCase{"0999-12-31 01:02:03", {999, 12, 31, 1, 2, 3}}));

class DateTimeTextRefused : public ::testing::TestWithParam<std::string> {};

TEST_P(DateTimeTextRefused, IsAFailureValueThatSaysWhy)
{
    const auto parsed = DateTimeText::Parse(GetParam());
    EXPECT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.Error().find("is not a date and time"), std::string::npos);
}

// Parsing is strict in shape and in calendar. Spaces at either end, short fields and a sign in the
// year are refused, as are 29 February 2027, 31 April, hour 24 and second 60. The last text has a
// NUL where the space belongs; its length of 19 is passed because a plain literal would end at the
// NUL, and the literal is split so that \0 does not absorb the digits after it.
INSTANTIATE_TEST_SUITE_P(Texts, DateTimeTextRefused,
                         ::testing::Values("", "garbage", "2027-03-01", "2027-03-01T00:00:00", "2027-3-1 0:00:00",
                                           "01/03/2027 00:00:00", "2027-03-01 00:00:00 ", " 2027-03-01 00:00:00",
                                           "2027-02-29 00:00:00", "2027-13-01 00:00:00", "2027-00-10 00:00:00",
                                           "2027-04-31 00:00:00", "2027-03-01 24:00:00", "2027-03-01 23:60:00",
                                           "2027-03-01 23:59:60", "2027-03-01 00:00:0x", "+027-03-01 00:00:00",
                                           std::string("2027-03-01\0" "00:00:00", 19)));

// unixMillis needs 64 bits: the end of the year 9999 is 253402300799999.
struct IsoCase {
    std::string text;
    std::int64_t unixMillis;
};

void PrintTo(const IsoCase& c, std::ostream* os)
{
    *os << c.text;
}

class Iso8601WithZone : public ::testing::TestWithParam<IsoCase> {};

TEST_P(Iso8601WithZone, GivesTheInstant)
{
    const IsoCase& c = GetParam();
    const FixedClock nineHoursEast(TimePoint{}, std::chrono::hours(9));  // a zone given wins over the clock's
    const auto parsed = DateTimeText::ParseIso8601(c.text, nineHoursEast);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(parsed->time_since_epoch()).count(),
              c.unixMillis);
}

// 2027-03-01 is 20,878 days after the epoch, times 86,400 seconds gives 1803859200. The offset is
// subtracted to reach UTC: 02:00 at +02:00 is midnight, and 22:30 at -01:30 is midnight of the
// next day.
INSTANTIATE_TEST_SUITE_P(Texts, Iso8601WithZone,
                         ::testing::Values(IsoCase{"1970-01-01T00:00:00Z", 0},
                                           IsoCase{"1970-01-01T00:00:01.5Z", 1500},
                                           IsoCase{"2027-03-01T00:00:00Z", 1803859200000},
                                           IsoCase{"2027-03-01 00:00:00Z", 1803859200000},
                                           IsoCase{"2027-03-01T02:00:00+02:00", 1803859200000},
                                           IsoCase{"2027-02-28T22:30:00-01:30", 1803859200000},
                                           IsoCase{"2027-03-01T00:00:00.123456789Z", 1803859200123},
                                           // Past the year 2262, where a count of nanoseconds ends.
                                           IsoCase{"2263-01-01T00:00:00Z", 9246182400000},
                                           IsoCase{"9999-12-31T23:59:59.999Z", 253402300799999}));

// The clock takes the years 1970 to 9999 and says so for any other.
TEST(Iso8601, YearsTheClockCannotTakeAreRefusedClearly)
{
    const FixedClock utc;
    // The first text is one second before the range begins, and the check after the loop takes the
    // last whole second inside it.
    for (const char* text : {"1969-12-31T23:59:59Z", "0000-01-01", "1677-09-21T00:12:43Z"}) {
        const auto parsed = DateTimeText::ParseIso8601(text, utc);
        ASSERT_FALSE(parsed.Ok()) << text;
        EXPECT_NE(parsed.Error().find("the clock takes the years 1970 to 9999"), std::string::npos) << parsed.Error();
    }
    const auto last = DateTimeText::ParseIso8601("9999-12-31T23:59:59Z", utc);
    ASSERT_TRUE(last.Ok()) << last.Error();
    EXPECT_EQ(DateTimeText::FormatIso8601Utc(*last), "9999-12-31T23:59:59.000Z");
    EXPECT_EQ(DateTime::Utc(*last), (DateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(Iso8601, WithoutAZoneIsTheMachinesLocalTimeOnTheSystemClock)
{
    const TimeZone zone("UTC-3");  // POSIX sign: three hours east of UTC
    const SystemClock clock;
    const auto parsed = DateTimeText::ParseIso8601("2027-03-01T03:00:00", clock);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // 03:00 three hours east of UTC is midnight UTC.
    EXPECT_EQ(*parsed, TimePoint(std::chrono::seconds(1803859200)));
    // A date alone is read as midnight in the clock's zone, so it must come back as 00:00 through
    // DateTime::Local while the guard is still in place.
    const auto midnight = DateTimeText::ParseIso8601("2027-03-01", clock);
    ASSERT_TRUE(midnight.Ok()) << midnight.Error();
    EXPECT_EQ(DateTime::Local(*midnight), (DateTime{2027, 3, 1, 0, 0, 0}));
}

// A clock of its own zone (the headless one) reads a time without a zone in that zone, whatever
// the machine's: the same script signs in on the same date everywhere.
TEST(Iso8601, WithoutAZoneIsTheClocksOwnZoneOnAFixedClock)
{
    // POSIX zone strings for UTC, nine hours east and ten hours west. The expected values do not
    // change between them.
    for (const char* machine : {"UTC0", "JST-9", "HST10"}) {
        const TimeZone zone(machine);
        const FixedClock utc;
        const auto parsed = DateTimeText::ParseIso8601("2027-03-01T02:00:00", utc);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        // A default FixedClock has no offset, so 02:00 is 7,200 seconds after midnight UTC.
        EXPECT_EQ(*parsed, TimePoint(std::chrono::seconds(1803859200 + 2 * 3600))) << machine;
        FixedClock set(TimePoint{}, std::chrono::hours(-10));
        // The same clock supplies the zone and then receives the instant: 02:00 at -10 hours is
        // 12:00 UTC, and LocalNow takes the ten hours off again.
        set.Set(*DateTimeText::ParseIso8601("2027-03-01T02:00:00", set));
        EXPECT_EQ(set.LocalNow(), (DateTime{2027, 3, 1, 2, 0, 0})) << machine;
    }
}

class Iso8601Refused : public ::testing::TestWithParam<std::string> {};

TEST_P(Iso8601Refused, IsAFailureValue)
{
    EXPECT_FALSE(DateTimeText::ParseIso8601(GetParam(), FixedClock{}).Ok());
}

// Near misses of the accepted form: a T with no time after it, a point with no digits, a one-digit
// offset, 60 offset minutes, a zone name in place of Z and a wrong separator.
INSTANTIATE_TEST_SUITE_P(Texts, Iso8601Refused,
                         ::testing::Values("", "tomorrow", "2027-03-01T", "2027-03-01T25:00:00Z",
                                           "2027-02-30T00:00:00Z", "2027-03-01T00:00:00.Z", "2027-03-01T00:00:00+2",
                                           "2027-03-01T00:00:00+02:60", "2027-03-01T00:00:00 UTC",
                                           "2027-03-01X00:00:00"));

TEST(Iso8601, UtcTextHasMilliseconds)
{
    EXPECT_EQ(DateTimeText::FormatIso8601Utc(TimePoint(std::chrono::milliseconds(1803859200250))),
              "2027-03-01T00:00:00.250Z");
    // Times before the epoch must round down to the second: -1 ms is second -1 plus 999 ms.
    // Rounding towards zero would give second 0 and a negative fraction.
    EXPECT_EQ(DateTimeText::FormatIso8601Utc(TimePoint(std::chrono::milliseconds(-1))), "1969-12-31T23:59:59.999Z");
}

struct DayCase {
    DateTime from;
    int days;
    DateTime to;
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << DateTimeText::Format(c.from) << " + " << c.days << " days";
}

class DateTimeAddDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(DateTimeAddDays, CrossesMonthsYearsAndLeapDays)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(c.from.AddDays(c.days), c.to);
    // Cross-checks AddDays by another path. The time of day is kept, so the difference is a whole
    // multiple of 86,400 seconds and the division loses nothing.
    EXPECT_EQ((c.to.ToEpochSeconds() - c.from.ToEpochSeconds()) / 86400, c.days);
}

// 2000 has a 29 February, so 366 days from the 28th reach the same date in 2001. The 1970 case
// goes below zero: -86400 / 86400 is -1.
INSTANTIATE_TEST_SUITE_P(Days, DateTimeAddDays,
                         ::testing::Values(DayCase{{2027, 3, 1, 0, 0, 0}, -1, {2027, 2, 28, 0, 0, 0}},
                                           DayCase{{2028, 3, 1, 0, 0, 0}, -1, {2028, 2, 29, 0, 0, 0}},
                                           DayCase{{2026, 12, 31, 23, 59, 0}, 1, {2027, 1, 1, 23, 59, 0}},
                                           DayCase{{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 0, 0, 0}},
                                           DayCase{{2000, 2, 28, 0, 0, 0}, 366, {2001, 2, 28, 0, 0, 0}}));

TEST(DateTime, LocalReadingFollowsTheTimeZoneAndUtcDoesNot)
{
    const TimePoint instant(std::chrono::seconds(1803859200));  // 2027-03-01 00:00:00 UTC
    const TimeZone zone("UTC+5");                  // five hours west of UTC
    EXPECT_EQ(DateTime::Utc(instant), (DateTime{2027, 3, 1, 0, 0, 0}));
    // Midnight UTC less five hours is 19:00 on the day before, which here also crosses into
    // February.
    EXPECT_EQ(DateTime::Local(instant), (DateTime{2027, 2, 28, 19, 0, 0}));
    // The inverse of the reading above; it has to run while the guard holds the same zone.
    EXPECT_EQ(DateTime::FromLocal(DateTime{2027, 2, 28, 19, 0, 0}), instant);
}

} // namespace
} // namespace engine
