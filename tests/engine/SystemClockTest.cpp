/*
 * Checks the real clock, which can be set to another instant and keeps running from there, and the
 * fixed clock, which moves only when told to.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/FixedClock.h"
#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = Clock::TimePoint;

const TimePoint kMarchFirst(std::chrono::seconds(1803859200));  // 2027-03-01 00:00:00 UTC

TEST(SystemClock, ReadsTheMachineClockUntilSet)
{
    const SystemClock clock;
    // The reading is bracketed by two direct readings, so no tolerance is needed.
    const auto before = SystemNow();
    const auto read = clock.UtcNow();
    EXPECT_GE(read, before);
    EXPECT_LE(read, SystemNow());
}

TEST(SystemClock, RunsOnFromTheInstantItWasSetTo)
{
    SystemClock clock;
    clock.SetOverride(kMarchFirst);
    EXPECT_TRUE(clock.HasOverride());
    const auto first = clock.UtcNow();
    const auto second = clock.UtcNow();
    EXPECT_GE(first, kMarchFirst);
    EXPECT_GE(second, first) << "it never runs backwards";
    // Generous: only a stopped test would take an hour between the two lines.
    EXPECT_LT(second, kMarchFirst + 1h);
    EXPECT_EQ(DateTime::Utc(first).Date(), (DateTime{2027, 3, 1}));

    clock.ClearOverride();
    EXPECT_LT(std::chrono::abs(clock.UtcNow() - std::chrono::system_clock::now()), 1h);
}

TEST(FixedClock, StandsStillAndReadsLocallyWithItsOffset)
{
    // Local time is UTC plus the offset, so midnight on 1 March reads as 22:00 on 28 February.
    FixedClock clock(kMarchFirst, std::chrono::hours(-2));
    EXPECT_EQ(clock.UtcNow(), kMarchFirst);
    EXPECT_EQ(clock.LocalNow(), (DateTime{2027, 2, 28, 22, 0, 0}));
    clock.Advance(90min);
    EXPECT_EQ(clock.LocalNow(), (DateTime{2027, 2, 28, 23, 30, 0}));
    // SetLocal takes the offset out again: 00:01 local on 2 March is 02:01 UTC, which is 26 h 1
    // min after the start.
    clock.SetLocal(DateTime{2027, 3, 2, 0, 1, 0});
    EXPECT_EQ(clock.UtcNow(), kMarchFirst + 26h + 1min);
}

} // namespace
} // namespace engine
