/*
 * Checks how frame times are counted, scaled and capped. One parameterised test feeds raw clock
 * times straight into a Time object and compares the last frame's delta and the running totals,
 * scaled and unscaled apart, so that a mix-up between them shows. The last test goes through
 * World::Tick instead, where the time scale changes between two frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct FrameCase {
    std::string name;
    std::vector<double> frameTimes;  // unscaled seconds reported by the clock
    float timeScale;
    double expectedDelta;            // of the last frame, scaled
    double expectedUnscaledDelta;
    double expectedGameTime;
    double expectedUnscaledTime;
};

class TimeFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TimeFrames, CountScaleAndCap)
{
    const FrameCase& c = GetParam();
    Time time;
    time.SetTimeScale(c.timeScale);
    for (const double dt : c.frameTimes)
        time.BeginFrame(dt);
    EXPECT_EQ(time.FrameCount(), c.frameTimes.size());
    EXPECT_NEAR(time.DeltaTimeExact(), c.expectedDelta, 1e-12);
    EXPECT_NEAR(time.UnscaledDeltaTime(), c.expectedUnscaledDelta, 1e-6);
    EXPECT_NEAR(time.GameTime(), c.expectedGameTime, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), c.expectedUnscaledTime, 1e-9);
}

// HalfSpeed: two frames of 0.1 at scale 0.5 give a delta of 0.05, game time 0.1 and unscaled time
// 0.2. The cap applies to the raw time before scaling, so at scale 2 the scaled delta may be twice
// the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeFrames,
    ::testing::Values(FrameCase{"Normal", {0.02, 0.03}, 1, 0.03, 0.03, 0.05, 0.05},
                      FrameCase{"HalfSpeed", {0.1, 0.1}, 0.5f, 0.05, 0.1, 0.1, 0.2},
                      FrameCase{"Paused", {0.1, 0.1}, 0, 0, 0.1, 0, 0.2},
                      FrameCase{"LongFrameCountsAsTheCap", {2.0}, 1, Time::kMaxDeltaTime, Time::kMaxDeltaTime,
                                Time::kMaxDeltaTime, Time::kMaxDeltaTime},
                      FrameCase{"CapBeforeScale", {1.0}, 2, 2 * Time::kMaxDeltaTime, Time::kMaxDeltaTime,
                                2 * Time::kMaxDeltaTime, Time::kMaxDeltaTime},
                      FrameCase{"BackwardsClockCountsAsZero", {0.1, -0.5}, 1, 0, 0, 0.1, 0.1}),
    [](const auto& p) { return p.param.name; });

TEST(Time, StartsAtFrameZeroAndANegativeScaleIsZero)
{
    Time time;
    EXPECT_EQ(time.FrameCount(), 0u);
    EXPECT_EQ(time.GameTime(), 0.0);
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    time.SetTimeScale(-3);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST(Time, ATimeScaleSetDuringAFrameTakesEffectNextFrame)
{
    World world;  // 1/60 s frames
    world.Tick();
    // The frame already begun keeps its 1/60 s. The next one adds 0 to game time but 1/60 to
    // unscaled time, hence 1/60 against 2/60 below.
    world.GetTime().SetTimeScale(0);
    EXPECT_NEAR(world.GetTime().DeltaTime(), 1.0 / 60, 1e-6);
    world.Tick();
    EXPECT_EQ(world.GetTime().DeltaTime(), 0.0f);
    EXPECT_NEAR(world.GetTime().GameTime(), 1.0 / 60, 1e-9);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 2.0 / 60, 1e-9);
    EXPECT_EQ(world.GetTime().FrameCount(), 2u);
}

} // namespace
} // namespace engine
