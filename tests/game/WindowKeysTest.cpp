/*
 * Feeds scripted keyboard, gamepad and focus events to the window keys and checks what comes of
 * them: whether the pause window is open, how fast time runs and which state the game is in. Each
 * row of the table at the end gives a starting state, the input frame by frame and the expected
 * outcome. The single test body installs the keys, enters that state, plays the frames through the
 * current ControlInput and compares.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowKeys.h"
#include "tests/game/ProgressionWindowFixture.h"

namespace window_test {
namespace {

using game::GameState;
using Device = engine::ControlInput::Device;

// One frame's input: each event is queued, then one frame runs.
struct Step {
    // Chooses the queue call. For Focus the name is ignored and down means that the focus came
    // back.
    Device device;
    const char* name;
    bool down;
};

struct KeyCase {
    const char* name;
    GameState state;
    // The outer list holds frames, the inner one the events queued before that frame runs. Alt and
    // Return in one inner list reach the game in the same frame; P in two inner lists arrives over
    // two.
    std::vector<std::vector<Step>> frames;
    bool paused;  // the pause window is open at the end, the game held still
    GameState stateAfter;
};

class WindowKeyControls : public ProgressionWindowFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeyControls, PauseResumeAndPressTheMainButton)
{
    const KeyCase& c = GetParam();
    StartManagers();
    game::WindowKeys::Install(m_world);
    engine::ControlInput& controls = engine::ControlInput::Current();
    Flow().SwitchState(c.state);
    // One frame runs in the starting state before any input is queued.
    Tick(1);
    for (const std::vector<Step>& frame : c.frames) {
        for (const Step& step : frame) {
            if (step.device == Device::Focus)
                controls.QueueFocus(step.down);
            else if (step.device == Device::Keyboard)
                controls.QueueKey(step.name, step.down);
            else
                controls.QueuePad(step.name, step.down);
        }
        Tick(1);
    }
    // Thirty frames without new input let a window finish opening or closing; a pause that undoes
    // itself in that time also fails.
    Tick(30);
    const game::PauseWindow* pause = game::PauseWindow::Instance();
    // No instance counts as not paused, so the menu rows pass whether or not a pause window was
    // ever made.
    EXPECT_EQ(pause && pause->hasOpen, c.paused);
    EXPECT_EQ(engine::World::Current().GetTime().TimeScale(), c.paused ? 0.0f : 1.0f);
    EXPECT_EQ(Flow().curState, c.stateAfter);
}

constexpr Step Down(Device device, const char* name) { return {device, name, true}; }
constexpr Step Up(Device device, const char* name) { return {device, name, false}; }
constexpr Step kFocusOff{Device::Focus, "", false};
constexpr Step kFocusOn{Device::Focus, "", true};

// EscapeAgainResumes needs the release in its second frame: the first press opens the pause, the
// second closes it, and the time scale ends at 1. PadAResumes presses while the focus is still
// away, so the button must work without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowKeyControls,
    ::testing::Values(
        KeyCase{"EscapePausesARun", GameState::Battle, {{Down(Device::Keyboard, "Escape")}}, true, GameState::Battle},
        KeyCase{"PPausesARun", GameState::Battle, {{Down(Device::Keyboard, "P")}}, true, GameState::Battle},
        KeyCase{"StartPausesARun", GameState::Battle, {{Down(Device::Gamepad, "start")}}, true, GameState::Battle},
        KeyCase{"EscapeAgainResumes",
                GameState::Battle,
                {{Down(Device::Keyboard, "Escape")}, {Up(Device::Keyboard, "Escape")}, {Down(Device::Keyboard, "Escape")}},
                false,
                GameState::Battle},
        // A held key is pressed once: no repeat toggles the pause back.
        KeyCase{"AHeldKeyPausesOnce",
                GameState::Battle,
                {{Down(Device::Keyboard, "P")}, {Down(Device::Keyboard, "P")}},
                true,
                GameState::Battle},
        KeyCase{"FocusLossPausesARun", GameState::Battle, {{kFocusOff}}, true, GameState::Battle},
        // Coming back does not resume: the player does.
        KeyCase{"FocusBackKeepsThePause", GameState::Battle, {{kFocusOff}, {kFocusOn}}, true, GameState::Battle},
        KeyCase{"EnterResumes",
                GameState::Battle,
                {{kFocusOff}, {kFocusOn}, {Down(Device::Keyboard, "Return")}},
                false,
                GameState::Battle},
        KeyCase{"PadAResumes", GameState::Battle, {{kFocusOff}, {Down(Device::Gamepad, "a")}}, false, GameState::Battle},
        KeyCase{"FocusLossInTheMenuPausesNothing", GameState::Main, {{kFocusOff}}, false, GameState::Main},
        KeyCase{"EnterStartsARun", GameState::Main, {{Down(Device::Keyboard, "Return")}}, false, GameState::Battle},
        KeyCase{"PadAStartsARun", GameState::Main, {{Down(Device::Gamepad, "a")}}, false, GameState::Battle},
        KeyCase{"KeypadEnterStartsARun", GameState::Main, {{Down(Device::Keyboard, "Keypad Enter")}}, false,
                GameState::Battle},
        // Alt+Enter is the desktop's fullscreen switch.
        KeyCase{"AltEnterStartsNothing",
                GameState::Main,
                {{Down(Device::Keyboard, "Left Alt"), Down(Device::Keyboard, "Return")}},
                false,
                GameState::Main},
        KeyCase{"EscapeInTheMenuPausesNothing", GameState::Main, {{Down(Device::Keyboard, "Escape")}}, false,
                GameState::Main}),
    testing_support::CaseName<KeyCase>);

} // namespace
} // namespace window_test
