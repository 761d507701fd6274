/*
 * Checks how World::Tick runs a frame: the order of its stages, the number of fixed steps, what
 * happens when an update or a hook throws, and how stage hooks behave when they change during a
 * run. Hooks and Probe components write to one EventLog, whose Take returns the events and empties
 * it, so each comparison covers only what happened since the last one. A SteppedClock stands in
 * for real time where the number of fixed steps matters.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using test::Probe;
using Events = std::vector<std::string>;

// A clock that reports the same frame time every frame.
class SteppedClock final : public FrameClock {
public:
    explicit SteppedClock(double step) : m_step(step) {}
    double Tick() override { return m_step; }

private:
    double m_step;
};

// Never finishes by itself. It holds the log by reference, so the log must outlive the routine.
Routine EveryFrame(EventLog& log)
{
    for (;;) {
        log.Add("routine");
        co_await WaitForNextFrame{};
    }
}

TEST(FrameStages, RunInTheirOrder)
{
    EventLog log;
    // With steps of 0.02 s, the first frame runs one and keeps 0.005 s; the second has 0.03 s,
    // runs one and keeps 0.01 s. The compared frame therefore holds "fixed" exactly once.
    World world(std::make_unique<SteppedClock>(0.025));  // one fixed step in each of the first frames
    // Hooks are added in the reverse of the expected order, so the result must come from the
    // stages and not from the order of the calls.
    for (const auto& [stage, label] : {std::pair{FrameStage::EndOfFrame, "end"}, {FrameStage::Render, "render"},
                                       {FrameStage::Tweens, "tweens"}, {FrameStage::FixedStep, "fixed"},
                                       {FrameStage::Input, "input"}})
        world.AddStageHook(stage, [&log, label = std::string(label)] { log.Add(label); });
    Probe& probe = GameObject::Create("probe").AddComponent<Probe>(log, "p");
    probe.onStart = [&log](Probe& self) { self.StartCoroutine(EveryFrame(log)); };
    GameObject& victim = GameObject::Create("victim");
    // The Probe is already disabled when its object is destroyed, so only OnDestroy is left for it
    // to log.
    victim.AddComponent<Probe>(log, "v").SetEnabled(false);
    // Acts in the second Tick, the one whose events are compared.
    probe.onUpdate = [&victim](Probe& self) {
        if (self.Updates() == 2)
            Destroy(victim);
    };
    world.Tick();
    log.Take();

    world.Tick();
    EXPECT_EQ(log.Take(), (Events{"input", "fixed", "p.Update", "routine", "tweens", "p.LateUpdate", "render",
                                  "v.OnDestroy", "end"}));
}

TEST(FrameStages, FirstFrameStartsAndRunsTheFirstRoutineStepInsideStart)
{
    EventLog log;
    World world;
    world.AddStageHook(FrameStage::Input, [&log] { log.Add("input"); });
    Probe& probe = GameObject::Create("probe").AddComponent<Probe>(log, "p");
    probe.onStart = [&log](Probe& self) {
        self.StartCoroutine(EveryFrame(log));
        log.Add("after start call");
    };
    log.Take();
    world.Tick();
    // The routine's entry stands before "after start call" because StartCoroutine runs the body up
    // to its first co_await at once. It does not run again in this frame.
    EXPECT_EQ(log.Take(), (Events{"input", "p.Start", "routine", "after start call", "p.Update", "p.LateUpdate"}));
}

struct FixedStepCase {
    std::string name;
    double frameTime;
    // Multiplies the frame time before it is collected for fixed steps: 2 doubles the number of
    // steps and 0 stops them.
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, FollowTheAccumulatedGameTime)
{
    const FixedStepCase& c = GetParam();
    World world(std::make_unique<SteppedClock>(c.frameTime));
    world.GetTime().SetTimeScale(c.timeScale);
    int steps = 0;
    world.AddStageHook(FrameStage::FixedStep, [&steps] { ++steps; });
    for (int i = 0; i < c.frames; ++i)
        world.Tick();
    EXPECT_EQ(steps, c.expectedSteps);
}

// One step is due for each 0.02 s collected: two frames of 1/60 s make 0.033 s and give one. Six
// make 0.1 s, exactly five steps, so rounding must not swallow the last. A single frame of 1 s
// would hold 50 steps but gives 12, since a long frame is capped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(FixedStepCase{"OneSixtiethFirstFrame", 1.0 / 60, 1, 1, 0},
                      FixedStepCase{"OneSixtiethTwoFrames", 1.0 / 60, 1, 2, 1},
                      FixedStepCase{"OneSixtiethSixFrames", 1.0 / 60, 1, 6, 5},
                      FixedStepCase{"OneSixtiethOneSecond", 1.0 / 60, 1, 60, 50},
                      FixedStepCase{"OneSixtiethTenSeconds", 1.0 / 60, 1, 600, 500},
                      FixedStepCase{"ExactlyOneStepAFrame", 0.02, 1, 50, 50},
                      FixedStepCase{"DoubleSpeed", 1.0 / 60, 2, 60, 100},
                      FixedStepCase{"Paused", 1.0 / 60, 0, 60, 0},
                      FixedStepCase{"LongFrameCapped", 1.0, 1, 1, 12}),
    [](const auto& p) { return p.param.name; });

TEST(FrameFaults, AnUpdateThatThrowsIsLoggedWithTheFrameAndTheFrameGoesOn)
{
    EventLog log;
    World world;
    Probe& bad = GameObject::Create("bad").AddComponent<Probe>(log, "bad");
    GameObject::Create("good").AddComponent<Probe>(log, "good");
    bad.onUpdate = [](Probe& self) {
        // The count already includes the running call, so this throws in the third Tick, matching
        // the "Frame 3" looked for in the log.
        if (self.Updates() == 3)
            throw std::runtime_error("broken blade");
    };
    world.Tick();
    world.Tick();
    log.Take();
    LogCapture capture;

    world.Tick();

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Frame 3"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken blade"));
    // The failing component still gets its LateUpdate, and the frame after shows that it is not
    // switched off either.
    EXPECT_EQ(log.Take(), (Events{"bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
    world.Tick();
    EXPECT_EQ(log.Take(), (Events{"bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
}

TEST(FrameFaults, AHookThatThrowsIsLoggedAndLaterHooksAndStagesRun)
{
    EventLog log;
    World world;
    world.AddStageHook(FrameStage::Input, [] { throw std::logic_error("no pointer"); });
    world.AddStageHook(FrameStage::Input, [&log] { log.Add("second input hook"); });
    // An int is not a std::exception and carries no message, so the log can only call it unknown.
    world.AddStageHook(FrameStage::Render, [] { throw 42; });
    world.AddStageHook(FrameStage::EndOfFrame, [&log] { log.Add("end"); });
    GameObject::Create("p").AddComponent<Probe>(log, "p");
    log.Take();
    LogCapture capture;

    world.Tick();

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Frame 1"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no pointer"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown exception"));
    EXPECT_EQ(log.Take(), (Events{"second input hook", "p.Start", "p.Update", "p.LateUpdate", "end"}));
}

TEST(FrameHooks, AHookRemovedDuringItsStageDoesNotRunAndAddedOnesWaitForTheNextFrame)
{
    World world;
    EventLog log;
    // Doubles as a switch for the first hook: a handle, which must not be 0, makes it remove that
    // hook, while 0 makes it add a new one.
    int second = 0;
    world.AddStageHook(FrameStage::Tweens, [&] {
        log.Add("first");
        if (second)
            world.RemoveStageHook(second);
        else
            world.AddStageHook(FrameStage::Tweens, [&log] { log.Add("added"); });
    });
    second = world.AddStageHook(FrameStage::Tweens, [&log] { log.Add("second"); });
    world.Tick();
    // The second hook was due in this very stage, but the first removed it before its turn.
    EXPECT_EQ(log.Take(), (Events{"first"}));
    second = 0;
    world.Tick();
    EXPECT_EQ(log.Take(), (Events{"first"}));
    world.Tick();
    // The hook added in the second Tick runs now. This Tick adds another one, which would show
    // only in a fourth.
    EXPECT_EQ(log.Take(), (Events{"first", "added"}));
}

// A hook's captures live as long as the hook, not one run: a counter in a mutable lambda counts
// on, and a hook that removes itself still has its captures for the rest of its run.
TEST(FrameHooks, AHookKeepsItsStateAcrossFramesAndUntilItsRunEnds)
{
    World world;
    std::vector<int> counts;
    world.AddStageHook(FrameStage::Input, [&counts, count = 0]() mutable { counts.push_back(++count); });
    EventLog log;
    int self = 0;
    // The handle is captured by reference because it is known only once AddStageHook has returned.
    self = world.AddStageHook(FrameStage::Render, [&world, &self, &log, label = std::string("removed itself")] {
        world.RemoveStageHook(self);
        log.Add(label);
    });
    for (int frame = 0; frame < 3; ++frame)
        world.Tick();
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // The label is read after the removal, so the captured string must still be there. Three Ticks
    // leave one entry, which shows that the hook ran only once.
    EXPECT_EQ(log.Take(), (Events{"removed itself"}));
}

} // namespace
} // namespace engine
