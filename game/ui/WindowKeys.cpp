/*
 * Turns keyboard, gamepad and focus changes into window actions. Install hooks Apply into the
 * Input stage, and Apply handles focus loss, then back, then confirm, each working on the windows
 * as the step before left them. Back and PauseRun depend on the game state, while confirm goes to
 * whichever window is on top.
 */
#include "game/ui/WindowKeys.h"

#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "engine/ui/Button.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

void WindowKeys::Install(engine::World& world)
{
    // Installed before the hook below is added, so that the frame's input is up to date when Apply
    // reads it.
    engine::ControlInput::Install(world);
    world.AddStageHook(engine::FrameStage::Input, [&world] {
        if (const auto* controls = world.Services().Get<engine::ControlInput>())
            Apply(*controls);
    });
}

void WindowKeys::Apply(const engine::ControlInput& controls)
{
    if (controls.FocusLostThisFrame())
        PauseRun();
    if (BackPressed(controls))
        Back();
    if (ConfirmPressed(controls))
        if (engine::Button* button = WindowMgr::Instance().MainButton())
            button->Click();
}

bool WindowKeys::BackPressed(const engine::ControlInput& controls)
{
    // "AC Back" is the back key of phones and some keyboards.
    return controls.KeyPressed("Escape") || controls.KeyPressed("P") || controls.KeyPressed("AC Back") ||
           controls.PadPressed("start");
}

bool WindowKeys::ConfirmPressed(const engine::ControlInput& controls)
{
    const bool alt = controls.KeyHeld("Left Alt") || controls.KeyHeld("Right Alt");
    // Alt holds back only the two Enter keys; the pad's button still confirms.
    return ((controls.KeyPressed("Return") || controls.KeyPressed("Keypad Enter")) && !alt) ||
           controls.PadPressed("a");
}

void WindowKeys::Back()
{
    WindowMgr& windows = WindowMgr::Instance();
    if (GameStateMgr::Instance().curState != GameState::Battle) {
        windows.CloseTopClosable();
        return;
    }
    // GetWindow builds the pause window on first use; a fresh one is not open yet, so the first
    // press opens it.
    const BaseWindow* pause = windows.GetWindow(engine::TypeNameOf<PauseWindow>());
    if (pause && pause->hasOpen)
        windows.CloseWindow<PauseWindow>();
    else
        windows.OpenWindow<PauseWindow>();
}

void WindowKeys::PauseRun()
{
    if (GameStateMgr::Instance().curState == GameState::Battle)
        WindowMgr::Instance().OpenWindow<PauseWindow>();  // an open window stays as it is
}

} // namespace game
