/*
 * Pins down when coroutine routines run, wait, stop and fail inside a world's frames. A test
 * starts routines through the world's runner or through a component, ticks the world a fixed
 * number of times and compares the frame numbers or log lines they left behind. Start runs a
 * routine up to its first wait, in frame 0 if no tick has passed, and later steps run inside Tick.
 * The routines write into vectors and logs owned by the test, so those must outlive the steps that
 * use them. Many expected values rest on frames of 1/60 s.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using Frames = std::vector<std::uint64_t>;

// Reads the current world, so it may be called only while a world exists. The count is 0 until the
// first tick.
std::uint64_t Frame()
{
    return World::Current().GetTime().FrameCount();
}

struct WaitStep {
    enum Kind { Seconds, Realtime, NextFrame } kind;
    // Not read for NextFrame.
    double seconds = 0.0;
};

// Notes the frame of its first step and of every resumption.
Routine Waiting(Frames& frames, std::vector<WaitStep> steps)
{
    // The steps come in by value because the coroutine then keeps its own copy, whereas a
    // reference to the caller's temporary would dangle after the first wait. The frames are a
    // reference, so the test's vector has to live as long as the routine can run.
    frames.push_back(Frame());
    for (const WaitStep& step : steps) {
        if (step.kind == WaitStep::Seconds)
            co_await WaitForSeconds{step.seconds};
        else if (step.kind == WaitStep::Realtime)
            co_await WaitForSecondsRealtime{step.seconds};
        else
            co_await WaitForNextFrame{};
        frames.push_back(Frame());
    }
}

struct WaitCase {
    std::string name;
    std::vector<WaitStep> steps;
    float timeScale;
    // Chosen larger than the last expected frame, so that a resumption too many or too late would
    // show.
    int ticks;
    Frames expected;  // frame of the first step, then of each resumption (frames are 1/60 s)
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheRightFrame)
{
    const WaitCase& c = GetParam();
    World world;
    // Set before the start, because the routine enters its first wait inside Start.
    world.GetTime().SetTimeScale(c.timeScale);
    Frames frames;
    world.Routines().Start(Waiting(frames, c.steps));
    for (int i = 0; i < c.ticks; ++i)
        world.Tick();
    EXPECT_EQ(frames, c.expected);
}

// A wait of 0.5 s is 30 frames of 1/60 s, or 60 frames at half speed. Mixed resumes in frame 1,
// waits 0.1 s or 6 frames until frame 7, then goes on in frame 8. A wait of zero seconds still
// suspends: it resumes in frame 1 and not within the call to Start. At time scale 0 game seconds
// stand still while realtime ones go on.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(
        WaitCase{"GameSeconds", {{WaitStep::Seconds, 0.5}}, 1, 40, {0, 30}},
        WaitCase{"GameSecondsTwice", {{WaitStep::Seconds, 0.5}, {WaitStep::Seconds, 1}}, 1, 100, {0, 30, 90}},
        WaitCase{"GameSecondsAtHalfSpeed", {{WaitStep::Seconds, 0.5}}, 0.5f, 70, {0, 60}},
        WaitCase{"GameSecondsStandStillWhenPaused", {{WaitStep::Seconds, 0.1}}, 0, 100, {0}},
        WaitCase{"UnscaledSecondsRunWhenPaused", {{WaitStep::Realtime, 0.5}}, 0, 40, {0, 30}},
        WaitCase{"ZeroSecondsResumeInTheFirstFrame", {{WaitStep::Seconds, 0}}, 1, 3, {0, 1}},
        WaitCase{"NextFrame", {{WaitStep::NextFrame}, {WaitStep::NextFrame}, {WaitStep::NextFrame}}, 1, 5,
                 {0, 1, 2, 3}},
        WaitCase{"Mixed", {{WaitStep::NextFrame}, {WaitStep::Realtime, 0.1}, {WaitStep::NextFrame}}, 1, 20,
                 {0, 1, 7, 8}}),
    [](const auto& p) { return p.param.name; });

TEST(RoutineStart, RunsTheFirstStepInsideTheCall)
{
    World world;
    EventLog log;
    auto body = [](EventLog& l) -> Routine {
        l.Add("first step");
        co_await WaitForNextFrame{};
        l.Add("second step");
    };
    log.Add("before");
    const RoutineHandle handle = world.Routines().Start(body(log), "r");
    log.Add("after");
    // The routine is now suspended at its wait, which counts as running.
    EXPECT_TRUE(world.Routines().IsRunning(handle));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"before", "first step", "after"}));
    world.Tick();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"second step"}));
    // The second step was the last one, so the handle has gone stale within the same tick.
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

TEST(RoutineStart, ARunningOrFinishedRoutineIsNotStartedAgain)
{
    World world;
    Frames frames;
    // Kept in a variable so that the same routine can be offered to the runner repeatedly. Each
    // refused start gives a handle that tests false.
    Routine routine = Waiting(frames, {{WaitStep::NextFrame}});
    EXPECT_TRUE(world.Routines().Start(routine));
    EXPECT_FALSE(world.Routines().Start(routine));
    world.Tick();
    EXPECT_TRUE(routine.Done());
    EXPECT_FALSE(world.Routines().Start(routine));
    EXPECT_FALSE(world.Routines().Start(Routine{}));
    // Two entries show that the body ran once, despite the further calls to Start.
    EXPECT_EQ(frames, (Frames{0, 1}));
}

// With zero frames it does not wait at all and ends within its first step.
Routine Child(EventLog& log, int frames)
{
    for (int i = 0; i < frames; ++i)
        co_await WaitForNextFrame{};
    log.Add("child ends in " + std::to_string(Frame()));
}

Routine ParentOfRoutine(EventLog& log, int childFrames)
{
    // Awaiting a routine starts it at once, as part of the parent's current step. The parent goes
    // on in the frame in which the child ends.
    co_await Child(log, childFrames);
    log.Add("parent resumes in " + std::to_string(Frame()));
}

// Waits on a routine that was started separately, knowing only its handle.
Routine ParentOfHandle(EventLog& log, RoutineHandle other)
{
    co_await other;
    log.Add("parent resumes in " + std::to_string(Frame()));
}

TEST(RoutineNesting, AParentResumesInTheFrameItsChildEnds)
{
    World world;
    EventLog log;
    world.Routines().Start(ParentOfRoutine(log, 3));
    for (int i = 0; i < 5; ++i)
        world.Tick();
    // Three waits from frame 0 end in frame 3. The parent must not lose a frame, so it reports 3
    // as well and not 4.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child ends in 3", "parent resumes in 3"}));
}

TEST(RoutineNesting, AChildThatEndsInItsFirstStepDoesNotSuspendTheParent)
{
    World world;
    EventLog log;
    world.Routines().Start(ParentOfRoutine(log, 0));
    // There has been no tick: child and parent both ran to their end inside Start, which is why
    // the runner is empty below.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child ends in 0", "parent resumes in 0"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(RoutineNesting, WaitingOnAHandleResumesInTheFrameTheOtherEnds)
{
    World world;
    EventLog log;
    // The waiter starts first, so it is visited before the other in a frame's pass.
    Frames frames;
    const RoutineHandle other = world.Routines().Start(Waiting(frames, {{WaitStep::Seconds, 0.1}}));
    world.Routines().Start(ParentOfHandle(log, other));
    for (int i = 0; i < 10; ++i)
        world.Tick();
    // The wait of 0.1 s lasts 6 frames, and the waiter must report that same frame.
    EXPECT_EQ(frames, (Frames{0, 6}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"parent resumes in 6"}));
}

TEST(RoutineNesting, WaitingOnAnEndedOrEmptyHandleGoesOnAtOnce)
{
    World world;
    EventLog log;
    world.Routines().Start(ParentOfHandle(log, RoutineHandle{}));
    // No routine was given this handle, so the runner treats it like one that has ended, and the
    // waiter does not suspend.
    world.Routines().Start(ParentOfHandle(log, RoutineHandle{12345}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"parent resumes in 0", "parent resumes in 0"}));
}

// The operation is passed by value, so the coroutine holds a share of it and can still ask
// IsDone() after the wait. If the routine were resumed too early, the added suffix would make the
// comparison fail.
Routine AwaitOperation(EventLog& log, std::shared_ptr<AsyncOperation> op)
{
    co_await op;
    log.Add("operation done in " + std::to_string(Frame()) + (op->IsDone() ? "" : " (not done!)"));
}

TEST(RoutineOperations, ResumesInTheFrameTheOperationFinishes)
{
    World world;
    EventLog log;
    // The two empty functions are the scene's build steps, each of which takes a frame of its own.
    world.Scenes().Register("Two", {[] {}, [] {}});
    world.Routines().Start(AwaitOperation(log, world.Scenes().LoadSceneAsync("Two")));
    for (int i = 0; i < 5; ++i)
        world.Tick();
    // Two build steps in frames 1 and 2, the switch in frame 3.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"operation done in 3"}));
}

TEST(RoutineOperations, AFinishedOrMissingOperationGoesOnAtOnce)
{
    World world;
    EventLog log;
    auto done = std::make_shared<AsyncOperation>();
    // Finished before the routine starts, so the await does not suspend and the line is logged in
    // frame 0 without a tick.
    done->Finish();
    world.Routines().Start(AwaitOperation(log, done));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"operation done in 0"}));
}

// Stopping: a table of who is stopped and how; the others go on.
struct StopCase {
    std::string name;
    // Called after the routines "a" (named "blink"), "b" (named "blink") and "c" (named "other")
    // have started; returns nothing, stops through the runner.
    std::function<void(RoutineRunner&, RoutineHandle a, const Routine& aRoutine)> stop;
    std::vector<bool> running;  // a, b, c after two frames
};

class RoutineStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStop, StopsOnlyWhatItNames)
{
    World world;
    Frames fa, fb, fc;
    // Ten waits outlast the three ticks of the test, so a routine that is no longer running was
    // stopped and did not simply end.
    const std::vector<WaitStep> forever(10, WaitStep{WaitStep::NextFrame});
    // Kept as an object because one case stops the routine through it and not through its handle.
    Routine aRoutine = Waiting(fa, forever);
    const RoutineHandle a = world.Routines().Start(aRoutine, "blink");
    const RoutineHandle b = world.Routines().Start(Waiting(fb, forever), "blink");
    const RoutineHandle c = world.Routines().Start(Waiting(fc, forever), "other");
    world.Tick();
    GetParam().stop(world.Routines(), a, aRoutine);
    world.Tick();
    world.Tick();
    const std::vector<bool> running{world.Routines().IsRunning(a), world.Routines().IsRunning(b),
                                    world.Routines().IsRunning(c)};
    EXPECT_EQ(running, GetParam().running);
    // Before the stop each routine has noted frames 0 and 1. The two later ticks add two entries
    // if it still runs, so a count of 2 shows that it made no step after the stop.
    EXPECT_EQ(fa.size(), running[0] ? 4u : 2u);
    EXPECT_EQ(fb.size(), running[1] ? 4u : 2u);
}

// Stopping by handle or by object hits only a, while the shared name hits both a and b. The
// remaining cases name nothing that is running, or stop a twice, and must pass without effect on
// the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStop,
    ::testing::Values(
        StopCase{"ByHandle", [](RoutineRunner& r, RoutineHandle a, const Routine&) { r.Stop(a); },
                 {false, true, true}},
        StopCase{"ByRoutineObject", [](RoutineRunner& r, RoutineHandle, const Routine& ar) { r.Stop(ar); },
                 {false, true, true}},
        StopCase{"ByNameStopsEveryRoutineOfThatName",
                 [](RoutineRunner& r, RoutineHandle, const Routine&) { r.Stop(std::string_view("blink")); },
                 {false, false, true}},
        StopCase{"UnknownHandleIgnored",
                 [](RoutineRunner& r, RoutineHandle, const Routine&) {
                     r.Stop(RoutineHandle{999});
                     r.Stop(RoutineHandle{});
                 },
                 {true, true, true}},
        StopCase{"UnknownNameIgnored",
                 [](RoutineRunner& r, RoutineHandle, const Routine&) {
                     r.Stop(std::string_view("nope"));
                     r.Stop(std::string_view(""));
                 },
                 {true, true, true}},
        StopCase{"RoutineNotStartedIgnored",
                 [](RoutineRunner& r, RoutineHandle, const Routine&) {
                     Frames unused;
                     // This routine was created but not handed to Start, so it matches none of the
                     // running ones. Its body does not run either.
                     r.Stop(Waiting(unused, {}));
                 },
                 {true, true, true}},
        StopCase{"TwiceIgnoredTheSecondTime",
                 [](RoutineRunner& r, RoutineHandle a, const Routine&) {
                     r.Stop(a);
                     // The handle is stale by now, and stopping it again must do nothing.
                     r.Stop(a);
                 },
                 {false, true, true}}),
    [](const auto& p) { return p.param.name; });

// The parent is stopped in frame 1 while it waits for its child. The child is a routine of its own
// in the runner, so it still ends in frame 3, but no line from the parent follows.
TEST(RoutineStop, StoppingAParentLeavesTheRoutinesItStarted)
{
    World world;
    EventLog log;
    const RoutineHandle parent = world.Routines().Start(ParentOfRoutine(log, 3));
    world.Tick();
    world.Routines().Stop(parent);
    for (int i = 0; i < 4; ++i)
        world.Tick();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child ends in 3"}));
}

// The handle is a reference because it does not exist yet when the first step runs: the test
// assigns it from the result of Start. The wait at the top puts off reading it until the next
// frame, when it is filled in.
Routine StopsItself(EventLog& log, RoutineRunner& runner, const RoutineHandle& self, bool byName)
{
    co_await WaitForNextFrame{};
    log.Add("stopping");
    if (byName)
        runner.Stop(std::string_view("self"));
    else
        runner.Stop(self);
    // Stopping does not cut off the step that is under way. The routine runs on to its next wait
    // and is not resumed from there.
    log.Add("still in the step");
    co_await WaitForNextFrame{};
    log.Add("resumed after stop");
}

TEST(RoutineStop, ARoutineMayStopItselfDuringItsStep)
{
    // Both ways of stopping must behave alike for the running routine, and the flag is printed if
    // one of them fails.
    for (const bool byName : {false, true}) {
        World world;
        EventLog log;
        RoutineHandle self;
        self = world.Routines().Start(StopsItself(log, world.Routines(), self, byName), "self");
        for (int i = 0; i < 4; ++i)
            world.Tick();
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"stopping", "still in the step"})) << byName;
        EXPECT_EQ(world.Routines().Count(), 0u);
    }
}

// Takes the victim's handle by reference, since the victim is started after this routine and its
// handle is assigned only then.
Routine Meddler(EventLog& log, RoutineRunner& runner, const RoutineHandle& victim)
{
    co_await WaitForNextFrame{};
    runner.Stop(victim);
    // The lambda captures nothing and gets the log as a parameter. Captures would live in the
    // temporary lambda object, which is gone by the time the coroutine resumes, while parameters
    // are stored with the coroutine.
    runner.Start([](EventLog& l) -> Routine {
        l.Add("newcomer first step in " + std::to_string(Frame()));
        co_await WaitForNextFrame{};
        l.Add("newcomer resumes in " + std::to_string(Frame()));
    }(log));
    log.Add("meddler done in " + std::to_string(Frame()));
}

// Has no end of its own, so the routine goes on until it is stopped.
Routine Victim(EventLog& log)
{
    for (;;) {
        log.Add("victim step in " + std::to_string(Frame()));
        co_await WaitForNextFrame{};
    }
}

TEST(RoutineStop, AStepMayStopALaterRoutineAndStartANewOneInTheSamePass)
{
    World world;
    EventLog log;
    RoutineHandle victim;
    // Started first, so in frame 1 it has its turn before the victim and stops it in time: the log
    // has no victim step for frame 1. The newcomer makes its first step inside the nested Start
    // and resumes in frame 2, not a second time in the pass that created it.
    world.Routines().Start(Meddler(log, world.Routines(), victim));
    victim = world.Routines().Start(Victim(log));
    world.Tick();
    world.Tick();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"victim step in 0", "newcomer first step in 1",
                                                    "meddler done in 1", "newcomer resumes in 2"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// The owner is destroyed after frame 1, so the routine must not reach frame 2, although it has
// waits left for ten frames.
TEST(RoutineOwner, DestroyingTheOwnerStopsItsRoutines)
{
    // Declared before the world and so destroyed after it: the probe keeps a pointer to the log
    // and writes into it from its life-cycle calls.
    EventLog log;
    World world;
    auto& owner = GameObject::Create("owner").AddComponent<test::Probe>(log, "owner");
    Frames frames;
    const RoutineHandle handle =
        owner.StartCoroutine(Waiting(frames, std::vector<WaitStep>(10, WaitStep{WaitStep::NextFrame})));
    world.Tick();
    Destroy(owner.GetGameObject());
    world.Tick();
    world.Tick();
    EXPECT_EQ(frames, (Frames{0, 1}));
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

// The owner goes while its routine waits on another routine that ends in the same frame: the
// waiter must not run another step for a destroyed owner.
TEST(RoutineOwner, AWaiterOfADestroyedOwnerIsNotResumedByTheEndOfWhatItAwaits)
{
    EventLog log;
    World world;
    Frames childFrames;
    // Started first, so its end comes before the waiter's own turn in the pass.
    const RoutineHandle child = world.Routines().Start(Waiting(childFrames, {{WaitStep::NextFrame}}));
    auto& owner = GameObject::Create("owner").AddComponent<test::Probe>(log, "owner");
    owner.StartCoroutine(ParentOfHandle(log, child));
    // Drops the lines from the probe's creation, so that the last comparison sees only what
    // follows the destruction.
    log.Take();
    Destroy(owner.GetGameObject());
    world.Tick();
    EXPECT_EQ(childFrames, (Frames{0, 1}));
    // The child ends in frame 1 as usual, but the waiter's own line is missing, as it should be
    // for an owner destroyed before the tick.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"owner.OnDisable", "owner.OnDestroy"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(RoutineOwner, ARoutineStartedForADestroyedOwnerDoesNotRun)
{
    EventLog log;
    World world;
    auto& owner = GameObject::Create("owner").AddComponent<test::Probe>(log, "owner");
    // Destroys the component and not its game object. No tick follows before the routine is
    // started for it.
    Destroy(owner);
    Frames frames;
    const RoutineHandle handle = owner.StartCoroutine(Waiting(frames, {{WaitStep::NextFrame}}));
    // Not even the first step has run, which Start would otherwise make within the call.
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

TEST(RoutineOwner, StopByNameOnAComponentStopsOnlyItsOwn)
{
    EventLog log;
    World world;
    auto& a = GameObject::Create("a").AddComponent<test::Probe>(log, "a");
    auto& b = GameObject::Create("b").AddComponent<test::Probe>(log, "b");
    Frames fa, fb;
    const RoutineHandle ha = a.StartCoroutine(Waiting(fa, {{WaitStep::NextFrame}}), "blink");
    const RoutineHandle hb = b.StartCoroutine(Waiting(fb, {{WaitStep::NextFrame}}), "blink");
    // Both components use the name "blink", so a stop that went by the name alone would end b's
    // routine too. The effect shows at once, without a tick.
    a.StopCoroutine(std::string("blink"));
    EXPECT_FALSE(world.Routines().IsRunning(ha));
    EXPECT_TRUE(world.Routines().IsRunning(hb));
}

// With zero frames it throws during its first step, and so inside Start. With more it throws from
// a resumption during a tick.
Routine Throws(EventLog& log, int afterFrames)
{
    for (int i = 0; i < afterFrames; ++i)
        co_await WaitForNextFrame{};
    log.Add("throwing");
    throw std::runtime_error("soap too hard");
}

TEST(RoutineFaults, AnExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    // Covers both places from which an exception could escape: the call to Start for 0 and the
    // tick for 2.
    for (const int afterFrames : {0, 2}) {
        World world;
        EventLog log;
        // Must exist before the routines start, because in the first round the error is logged
        // inside Start.
        LogCapture capture;
        Frames others;
        const RoutineHandle bad = world.Routines().Start(Throws(log, afterFrames), "cutter");
        world.Routines().Start(Waiting(others, {{WaitStep::NextFrame}, {WaitStep::NextFrame}, {WaitStep::NextFrame}}));
        for (int i = 0; i < 4; ++i)
            world.Tick();
        EXPECT_FALSE(world.Routines().IsRunning(bad));
        EXPECT_EQ(log.Take(), (std::vector<std::string>{"throwing"}));
        // The error has to carry the routine's name, the exception's text and the frame, so that a
        // fault can be traced from the log alone.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "'cutter'"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "soap too hard"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "frame " + std::to_string(afterFrames)));
        EXPECT_EQ(others, (Frames{0, 1, 2, 3}));
    }
}

Routine ParentOfThrower(EventLog& log)
{
    // The child's exception is not passed on through the await, so the line below is reached in
    // the frame of the failure.
    co_await Throws(log, 1);
    log.Add("parent resumes in " + std::to_string(Frame()));
}

TEST(RoutineFaults, AParentOfAFailedRoutineResumes)
{
    World world;
    EventLog log;
    LogCapture capture;
    world.Routines().Start(ParentOfThrower(log));
    world.Tick();
    world.Tick();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"throwing", "parent resumes in 1"}));
    // The failure is reported once, for the child, and not again for the waiting parent.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace engine
