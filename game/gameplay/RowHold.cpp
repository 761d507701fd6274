/*
 * Merges pointer, keyboard and gamepad into one held state with press and release edges. Install
 * registers the service and an Input-stage hook, which calls BeginFrame each frame; readers then
 * see flags that stay the same until the next call. The edges come from comparing the new state
 * with the previous one.
 */
#include "game/gameplay/RowHold.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/UiEventSystem.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 3> kHoldKeys = {"Space", "Up", "W"};
constexpr std::array<std::string_view, 2> kHoldButtons = {"a", "righttrigger"};

} // namespace

RowHold& RowHold::Current()
{
    return Install(engine::World::Current());
}

RowHold& RowHold::Install(engine::World& world)
{
    // Returning early also keeps a second hook from being added, which would run BeginFrame twice
    // a frame and wipe the edges.
    if (RowHold* existing = world.Services().Get<RowHold>())
        return *existing;
    // The inputs first, so their hooks apply this frame's events before ours reads them. The
    // user interface, where there is one, is set up with the platform, before any game object.
    engine::PointerInput::Install(world);
    engine::ControlInput::Install(world);
    RowHold& hold = world.Services().Provide<RowHold>(std::make_unique<RowHold>());
    world.AddStageHook(engine::FrameStage::Input, [&world] {
        // Looked up every frame rather than captured, so a service that is absent simply skips the
        // frame.
        RowHold* current = world.Services().Get<RowHold>();
        const auto* pointer = world.Services().Get<engine::PointerInput>();
        const auto* controls = world.Services().Get<engine::ControlInput>();
        const auto* ui = world.Services().Get<engine::UiEventSystem>();
        if (current && pointer && controls)
            current->BeginFrame(*pointer, *controls, ui && ui->PressTakenByUi());
    });
    return hold;
}

void RowHold::BeginFrame(const engine::PointerInput& pointer, const engine::ControlInput& controls, bool pressOnUi)
{
    const auto keyHeld = [&](std::string_view key) { return controls.KeyHeld(key); };
    const auto keyPressed = [&](std::string_view key) { return controls.KeyPressed(key); };
    const auto padHeld = [&](std::string_view button) { return controls.PadHeld(button); };
    const auto padPressed = [&](std::string_view button) { return controls.PadPressed(button); };
    const bool otherHeld = std::any_of(kHoldKeys.begin(), kHoldKeys.end(), keyHeld) ||
                           std::any_of(kHoldButtons.begin(), kHoldButtons.end(), padHeld);
    const bool otherPressed = std::any_of(kHoldKeys.begin(), kHoldKeys.end(), keyPressed) ||
                              std::any_of(kHoldButtons.begin(), kHoldButtons.end(), padPressed);
    // Only the pointer is masked by the user interface; keys and buttons still count.
    const bool pointerOurs = !pressOnUi;
    const bool heldNow = (pointer.Held() && pointerOurs) || otherHeld;
    // m_held is still last frame's value here, so it must be updated last. A second input that
    // goes down during a hold is no new press.
    m_pressed = !m_held && ((pointer.PressedThisFrame() && pointerOurs) || otherPressed);
    // Including m_pressed lets a tap that is already over report both its press and its release in
    // one frame.
    m_released = (m_held || m_pressed) && !heldNow;
    m_held = heldNow;
}

} // namespace game
