/*
 * Tests how ControlInput turns queued events into per-frame state. Queue calls change nothing by
 * themselves; the next frame applies them in order, updating what is held and the edges that last
 * for that frame. Once installed in a world, its Tick runs the frame, while the other tests call
 * BeginFrame directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"

namespace engine {
namespace {

using Device = ControlInput::Device;
using Event = ControlInput::Event;

TEST(ControlInput, EventsApplyAtTheNextFrameAndEdgesLastOneFrame)
{
    World world;
    ControlInput& input = ControlInput::Install(world);
    input.QueueKey("Space", true);
    EXPECT_FALSE(input.KeyHeld("Space")) << "nothing applies before the frame";
    world.Tick();
    EXPECT_TRUE(input.KeyHeld("Space"));
    EXPECT_TRUE(input.KeyPressed("Space"));
    world.Tick();
    EXPECT_TRUE(input.KeyHeld("Space"));
    EXPECT_FALSE(input.KeyPressed("Space"));
    input.QueueKey("Space", false);
    world.Tick();
    EXPECT_FALSE(input.KeyHeld("Space"));
}

TEST(ControlInput, RepeatsAndStrayUpsChangeNothingAndAreNotListed)
{
    ControlInput input;
    input.QueuePad("a", true);
    input.QueuePad("a", true);    // held already
    input.QueuePad("b", false);   // never down
    input.QueueFocus(true);       // had it already
    input.QueueKey("a", true);    // a key, not the pad's a
    input.BeginFrame();
    // Five events were queued and two are listed, in queue order: the repeated down, the stray up
    // and the focus it already had are dropped. Device is part of the identity, so both "a"
    // entries stay.
    EXPECT_EQ(input.FrameEvents(), (std::vector<Event>{{Device::Gamepad, "a", true}, {Device::Keyboard, "a", true}}));
    EXPECT_TRUE(input.PadHeld("a"));
    EXPECT_TRUE(input.KeyHeld("a"));
    EXPECT_FALSE(input.PadHeld("b"));
}

TEST(ControlInput, ADownAndUpInOneFrameIsAPressThatEndsUp)
{
    ControlInput input;
    input.QueueKey("Return", true);
    input.QueueKey("Return", false);
    input.BeginFrame();
    // The press edge outlives the up in the same batch; without it a tap shorter than a frame
    // would go unseen.
    EXPECT_TRUE(input.KeyPressed("Return"));
    EXPECT_FALSE(input.KeyHeld("Return"));
}

TEST(ControlInput, FocusLossIsAnEdgeAndFocusIsKept)
{
    ControlInput input;
    EXPECT_TRUE(input.Focused());
    input.QueueFocus(false);
    input.BeginFrame();
    EXPECT_FALSE(input.Focused());
    EXPECT_TRUE(input.FocusLostThisFrame());
    // A frame with nothing queued clears the edge but keeps the focus state.
    input.BeginFrame();
    EXPECT_FALSE(input.Focused());
    EXPECT_FALSE(input.FocusLostThisFrame());
}

TEST(ControlInput, ReleaseAllLetsGoOfEveryButtonOfThatDeviceOnly)
{
    ControlInput input;
    input.QueuePad("a", true);
    input.QueueKey("W", true);
    input.BeginFrame();
    input.QueuePad("righttrigger", true);  // in the same frame as the release
    // Queued after the trigger's down, so it releases that button as well as "a", held since the
    // frame before.
    input.QueueReleaseAll(Device::Gamepad);
    input.BeginFrame();
    EXPECT_FALSE(input.PadHeld("a"));
    EXPECT_FALSE(input.PadHeld("righttrigger"));
    EXPECT_TRUE(input.KeyHeld("W"));
}

TEST(ControlInput, GamepadNamesAreKnownByName)
{
    for (const char* name : {"a", "start", "righttrigger", "lefttrigger", "dpup"})
        EXPECT_TRUE(ControlInput::IsGamepadButton(name)) << name;
    // Names are case-sensitive: "a" is a button and "A" is not.
    for (const char* name : {"", "A", "trigger", "Space"})
        EXPECT_FALSE(ControlInput::IsGamepadButton(name)) << name;
}

} // namespace
} // namespace engine
