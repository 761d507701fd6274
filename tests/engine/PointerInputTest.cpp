/*
 * Tests how queued pointer events turn into per-frame flags. Events wait in a queue until the
 * input stage of world.Tick() applies them in order; pressed and released then hold for that one
 * frame, while held and the positions carry over. The table covers event sequences, and the
 * separate tests cover positions, events queued during a frame, the order of input hooks and
 * repeated installation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/PointerInput.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

enum class Ev { Press, Release, Move };

// One frame of a sequence: the events to queue and the flags expected after its tick. State
// carries over from the frame before, so the order of frames matters.
struct FrameInput {
    std::vector<Ev> events;  // queued before the frame
    bool pressed;            // what the frame then reads
    bool released;
    bool held;
};

struct PointerCase {
    const char* name;
    std::vector<FrameInput> frames;
};

class PointerFrames : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerFrames, FlagsFollowTheEventsOfEachFrame)
{
    World world;
    PointerInput& input = PointerInput::Install(world);
    int frame = 0;
    for (const FrameInput& f : GetParam().frames) {
        for (const Ev e : f.events) {
            const Vector2 at{100.0f + frame, 200.0f};
            // Queues the event of the matching kind; what is neither press nor release is a move.
            e == Ev::Press ? input.QueuePress(at) : e == Ev::Release ? input.QueueRelease(at) : input.QueueMove(at);
        }
        world.Tick();
        EXPECT_EQ(input.PressedThisFrame(), f.pressed) << "frame " << frame;
        EXPECT_EQ(input.ReleasedThisFrame(), f.released) << "frame " << frame;
        EXPECT_EQ(input.Held(), f.held) << "frame " << frame;
        ++frame;
    }
}

// A release counts only while held, and a press only while not held. Press, release and press in
// one frame therefore sets both flags and ends held, while a second press without a release sets
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerFrames,
    ::testing::Values(
        PointerCase{"PressThenNothing", {{{Ev::Press}, true, false, true}, {{}, false, false, true}}},
        PointerCase{"PressAndReleaseInOneFrame",
                    {{{Ev::Press, Ev::Release}, true, true, false}, {{}, false, false, false}}},
        PointerCase{"HeldAcrossFrames",
                    {{{Ev::Press}, true, false, true},
                     {{Ev::Move}, false, false, true},
                     {{}, false, false, true},
                     {{Ev::Release}, false, true, false},
                     {{}, false, false, false}}},
        PointerCase{"ReleaseWithoutPress", {{{Ev::Release}, false, false, false}, {{}, false, false, false}}},
        PointerCase{"SecondPressWhileHeld",
                    {{{Ev::Press}, true, false, true}, {{Ev::Press}, false, false, true},
                     {{Ev::Release}, false, true, false}}},
        PointerCase{"ReleaseAndPressAgainInOneFrame",
                    {{{Ev::Press}, true, false, true}, {{Ev::Release, Ev::Press}, true, true, true}}},
        PointerCase{"TapTapInOneFrame", {{{Ev::Press, Ev::Release, Ev::Press}, true, true, true}}},
        PointerCase{"MoveOnly", {{{Ev::Move}, false, false, false}}}),
    testing_support::CaseName<PointerCase>);

TEST(PointerInput, KeepsWhereThePressAndTheReleaseHappened)
{
    World world;
    PointerInput& input = PointerInput::Install(world);
    input.QueuePress({10, 20});
    input.QueueMove({15, 25});
    input.QueueRelease({30, 40});
    world.Tick();
    // All three events fall in one frame, yet the press position stays at 10, 20: later moves and
    // the release change only the current and release positions.
    EXPECT_EQ(input.PressPosition(), (Vector2{10, 20}));
    EXPECT_EQ(input.ReleasePosition(), (Vector2{30, 40}));
    EXPECT_EQ(input.Position(), (Vector2{30, 40}));

    input.QueueMove({50, 60});
    input.QueuePress();  // no coordinates: where the pointer last was
    world.Tick();
    EXPECT_EQ(input.PressPosition(), (Vector2{50, 60}));
}

// Queues a press from its Update, like a bot, and records what each frame's Update and
// LateUpdate read.
class PressingBot : public Component {
public:
    int pressAtFrame = 1;
    std::vector<bool> pressedInUpdate;
    std::vector<bool> pressedInLateUpdate;

protected:
    void Update() override
    {
        PointerInput& input = PointerInput::Current();
        pressedInUpdate.push_back(input.PressedThisFrame());
        // The read above has already been stored, so the size is the number of the current frame
        // counted from 1. The press is queued after that read and cannot change it.
        if (static_cast<int>(pressedInUpdate.size()) == pressAtFrame)
            input.QueuePress({1, 1});
    }
    void LateUpdate() override { pressedInLateUpdate.push_back(PointerInput::Current().PressedThisFrame()); }
};

TEST(PointerInput, EventsQueuedDuringAFrameCountFromTheNextInputStage)
{
    World world;
    PointerInput::Install(world);
    PressingBot& bot = GameObject::Create("bot").AddComponent<PressingBot>();
    for (int i = 0; i < 3; ++i)
        world.Tick();
    // Frame 1 queues the press, frame 2 shows it in both Update and LateUpdate, and frame 3 has
    // cleared it.
    EXPECT_EQ(bot.pressedInUpdate, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(bot.pressedInLateUpdate, (std::vector<bool>{false, true, false}))
        << "the press queued in frame 1's Update is not seen before frame 2";
}

TEST(PointerInput, SourcePolledEarlierInTheInputStageCountsTheSameFrame)
{
    World world;
    bool pressNow = false;
    PointerInput* input = nullptr;
    // Added before Install so that it runs ahead of the hook which applies the queue; the other
    // way round the press would count a frame later. The pointer is captured by reference and is
    // still null here, which works because it is set before the first tick.
    world.AddStageHook(FrameStage::Input, [&] {
        if (pressNow)
            input->QueuePress({5, 5});
        // Reset so that one request queues a single press.
        pressNow = false;
    });
    input = &PointerInput::Install(world);
    world.Tick();
    pressNow = true;
    world.Tick();
    EXPECT_TRUE(input->PressedThisFrame());
}

TEST(PointerInput, InstallingTwiceKeepsOneServiceAndOneHook)
{
    World world;
    PointerInput& first = PointerInput::Install(world);
    // The second call must return the service already there; a new one would leave the first
    // reference dangling or out of use.
    EXPECT_EQ(&PointerInput::Install(world), &first);
    EXPECT_EQ(&PointerInput::Current(), &first);
    first.QueuePress({1, 1});
    first.QueueRelease({1, 1});
    world.Tick();
    // A second hook would apply an empty queue after the first and clear the flags.
    EXPECT_TRUE(first.PressedThisFrame());
    EXPECT_TRUE(first.ReleasedThisFrame());
}

} // namespace
} // namespace engine
