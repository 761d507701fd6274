/*
 * Checks the time service against a clock chosen by the test: the stamp in whole seconds or
 * milliseconds, the text form of the time, and the handler for TimeUpdate messages. The calls
 * under test take no clock argument, so each test builds a World first and most of the stamp
 * checks place a FixedClock in its services. The message tests run Init, perhaps Clear, then send,
 * and judge the result from captured error lines or a second listener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/FixedClock.h"
#include "engine/core/Log.h"
#include "game/services/Send.h"
#include "game/services/TimeMgr.h"
#include "tests/TestSupport.h"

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
    // The cast is explicit because chrono does not convert implicitly to a coarser duration, and
    // the clock's own unit may be coarser than a nanosecond.
    world.Services().Provide<engine::Clock>(
        std::make_unique<engine::FixedClock>(TimePoint(std::chrono::duration_cast<TimePoint::duration>(nanoseconds(c.nanosSinceEpoch)))));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds);
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis);
    // Rounding to whole seconds moves the value by at most half a second. The case of 1.5 s lies
    // on the limit: 1500 - 1000 * 2 = -500.
    EXPECT_LE(std::llabs(TimeMgr::GetTimeStamp(false) - 1000 * TimeMgr::GetTimeStamp(true)), 500)
        << "milliseconds are 1000 times the seconds within a rounding step";
}

// 1.5 s and 2.5 s both give 2 while 3.5 s gives 4, so ties go to the even neighbour. The same
// holds for milliseconds: 1000.5 becomes 1000 and 1001.5 becomes 1002, but one nanosecond less
// gives 1001. Below zero, -1.5 ms becomes -2.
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
    // The downcast is valid because the object just provided is a FixedClock. The reference lets
    // the test change the offset after the world has taken ownership.
    auto& clock = static_cast<engine::FixedClock&>(
        world.Services().Provide<engine::Clock>(std::make_unique<engine::FixedClock>(instant)));
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1803859200);
    EXPECT_EQ(TimeMgr::GetTimeDesc(), "2027-03-01 00:00:00");
    // Five hours before midnight falls on the previous day, so the date must change along with the
    // hour.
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
    // The two readings happen at different moments and round differently, so equality could fail.
    EXPECT_LE(std::llabs(TimeMgr::GetTimeStamp(true) - now), 3600);
    // Ten characters of date, a space and eight of time make 19.
    EXPECT_EQ(TimeMgr::GetTimeDesc().size(), 19u);
}

// The handler on the bus is seen through its one effect: an empty payload gets an error line.
struct BusCase {
    const char* name;
    int inits;
    bool cleared;
    bool withValue;
    int errors;
};
using testing_support::PrintTo;

class TimeMgrOnTheBus : public ::testing::TestWithParam<BusCase> {};

TEST_P(TimeMgrOnTheBus, HandlesTimeUpdateBetweenInitAndClear)
{
    const BusCase& c = GetParam();
    engine::World world;
    for (int i = 0; i < c.inits; ++i)
        TimeMgr::Instance().Init();
    if (c.cleared)
        TimeMgr::Instance().Clear();
    // Capturing starts after Init and Clear, so the count covers the sending alone.
    engine::LogCapture log;
    if (c.withValue)
        Send::SendMsg(SendType::TimeUpdate, 1.5f);
    else
        Send::SendMsg(SendType::TimeUpdate);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    if (c.errors > 0) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TimeMgr.OnTimeUpdate: the TimeUpdate message came without a value"));
    }
    // This also runs for cases that never registered or have already cleared, so a repeated Clear
    // must be harmless.
    TimeMgr::Instance().Clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeMgrOnTheBus,
                         ::testing::Values(BusCase{"NotInitialised", 0, false, false, 0},
                                           BusCase{"Initialised", 1, false, false, 1},
                                           BusCase{"InitialisedWithAValue", 1, false, true, 0},
                                           BusCase{"InitialisedTwiceHandlesOnce", 2, false, false, 1},
                                           BusCase{"Cleared", 1, true, false, 0},
                                           BusCase{"ClearedAfterTwoInits", 2, true, false, 0}),
                         testing_support::CaseName<BusCase>);

TEST(TimeMgr, ClearLeavesTheOtherHandlersOfTimeUpdate)
{
    struct TimeListener {
        int calls = 0;
        void OnTime(const Objs&) { ++calls; }
    } listener;
    engine::World world;
    TimeMgr::Instance().Init();
    Send::RegisterMsg(SendType::TimeUpdate, BroadcastCallBack::Bind<&TimeListener::OnTime>(&listener));
    TimeMgr::Instance().Clear();
    Send::SendMsg(SendType::TimeUpdate, 1);
    EXPECT_EQ(listener.calls, 1);
    // The binding refers to a local object, so it is removed while that object still exists.
    Send::UnregisterMsg(SendType::TimeUpdate, BroadcastCallBack::Bind<&TimeListener::OnTime>(&listener));
}

} // namespace
} // namespace game
