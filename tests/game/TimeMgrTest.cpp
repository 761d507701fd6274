#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/FixedClock.h"
#include "game/services/TimeMgr.h"

namespace game {
namespace {

using std::chrono::nanoseconds;
using TimePoint = engine::Clock::TimePoint;

struct StampCase {
    std::int64_t nanosSinceEpoch;
    std::int64_t seconds;
    std::int64_t millis;
};

void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.nanosSinceEpoch << " ns";
}

class TimeMgrTimeStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimeMgrTimeStamp, RoundsToNearestWithHalvesToEven)
{
    const StampCase& c = GetParam();
    engine::World world;
    world.Services().Provide<engine::Clock>(
        std::make_unique<engine::FixedClock>(TimePoint(std::chrono::duration_cast<TimePoint::duration>(nanoseconds(c.nanosSinceEpoch)))));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds);
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis);
    EXPECT_LE(std::llabs(TimeMgr::GetTimeStamp(false) - 1000 * TimeMgr::GetTimeStamp(true)), 500)
        << "milliseconds are 1000 times the seconds within a rounding step";
}

INSTANTIATE_TEST_SUITE_P(
    Instants, TimeMgrTimeStamp,
    ::testing::Values(StampCase{1'500'000'000, 2, 1500}, StampCase{2'500'000'000, 2, 2500},
                      StampCase{3'500'000'000, 4, 3500}, StampCase{499'999'999, 0, 500},
                      StampCase{500'000'000, 0, 500}, StampCase{1'000'500'000, 1, 1000},
                      StampCase{1'001'500'000, 1, 1002}, StampCase{1'001'499'999, 1, 1001},
                      StampCase{-1'500'000'000, -2, -1500}, StampCase{-500'000, 0, 0},
                      StampCase{-1'500'000, 0, -2}, StampCase{1'803'859'200'400'000'000, 1'803'859'200, 1'803'859'200'400}));

TEST(TimeMgr, TheStampIgnoresTheTimeZoneAndTheDescriptionFollowsIt)
{
    const TimePoint instant(std::chrono::seconds(1803859200));  // 2027-03-01 00:00:00 UTC
    engine::World world;
    auto& clock = static_cast<engine::FixedClock&>(
        world.Services().Provide<engine::Clock>(std::make_unique<engine::FixedClock>(instant)));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1803859200);
    EXPECT_EQ(TimeMgr::GetTimeDesc(), "2027-03-01 00:00:00");
    clock.SetUtcOffset(std::chrono::hours(-5));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1803859200);
    EXPECT_EQ(TimeMgr::GetTimeDesc(), "2027-02-28 19:00:00");
}

TEST(TimeMgr, WithoutADeviceClockItReadsTheMachines)
{
    engine::World world;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_LE(std::llabs(TimeMgr::GetTimeStamp(true) - now), 3600);
    EXPECT_EQ(TimeMgr::GetTimeDesc().size(), 19u);
}

} // namespace
} // namespace game
