/*
 * Checks that routines started through CoDelegator run their first step at once, advance one step
 * per world tick, can be stopped in three ways and survive a scene load. Each test starts an
 * endless routine that logs numbered events, ticks the world by hand and compares the log.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "game/core/CoDelegator.h"

namespace game {
namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::World;
using Events = std::vector<std::string>;

// Logs before it waits, so the number of events equals the number of steps run. It has no end of
// its own, and it holds events by reference, so the vector must outlive its last step.
Routine Ticking(Events& events, std::string label)
{
    for (int i = 0;; ++i) {
        events.push_back(label + std::to_string(i));
        co_await engine::WaitForNextFrame{};
    }
}

TEST(CoDelegator, RunsTheFirstStepInsideTheCallAndGoesOnEachFrame)
{
    World world;
    Events events;
    events.push_back("before");
    const RoutineHandle handle = CoDelegator::Coroutine(Ticking(events, "t"));
    events.push_back("after");
    world.Tick();
    world.Tick();
    EXPECT_TRUE(handle);
    EXPECT_EQ(events, (Events{"before", "t0", "after", "t1", "t2"}));
    EXPECT_NE(world.Find("CoDelegator"), nullptr);
}

struct StopCase {
    std::string name;
    std::function<void(RoutineHandle, const Routine&)> stop;
};

class CoDelegatorStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CoDelegatorStop, StopsTheNamedRoutineOnly)
{
    World world;
    Events stopped;
    Events kept;
    Routine routine = Ticking(stopped, "s");
    // The routine stays in a variable so that the same start can be stopped by handle, by routine
    // or by name.
    const RoutineHandle handle = CoDelegator::Coroutine(routine, "blink");
    CoDelegator::Coroutine(Ticking(kept, "k"), "other");
    world.Tick();
    GetParam().stop(handle, routine);
    // The stopped routine has logged s0 at its start and s1 in the first tick; this tick may
    // advance only the other one, to k2.
    world.Tick();
    EXPECT_EQ(stopped, (Events{"s0", "s1"}));
    EXPECT_EQ(kept, (Events{"k0", "k1", "k2"}));
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CoDelegatorStop,
    ::testing::Values(StopCase{"ByHandle", [](RoutineHandle h, const Routine&) { CoDelegator::StopCoroutineEx(h); }},
                      StopCase{"ByRoutine", [](RoutineHandle, const Routine& r) { CoDelegator::StopCoroutineEx(r); }},
                      StopCase{"ByName",
                               [](RoutineHandle, const Routine&) { CoDelegator::StopCoroutineEx("blink"); }}),
    [](const auto& p) { return p.param.name; });

TEST(CoDelegator, RoutinesGoOnAcrossSceneLoadsWhenItsObjectIsKept)
{
    World world;
    world.Scenes().Register("Next", {});
    Events events;
    CoDelegator::Coroutine(Ticking(events, "t"));
    // Marked before the load, so that the object is kept when the scene changes. The next tick
    // then continues with t1 instead of starting again at t0.
    world.DontDestroyOnLoad(CoDelegator::Instance()->GetGameObject());
    world.Scenes().LoadScene("Next");
    world.Tick();
    EXPECT_EQ(events, (Events{"t0", "t1"}));
}

} // namespace
} // namespace game
