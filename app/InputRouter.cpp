/*
 * Hands each input to the part of the engine that handles it and then, if a recorder is set, notes
 * it there. Pointer, key, pad and focus inputs are queued, while a resize or a clock change acts
 * during the call. The recorder is a plain pointer, so it must be cleared before the recorder goes
 * away.
 */
#include "app/InputRouter.h"

#include <chrono>

#include "app/Recorder.h"
#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace app {

InputRouter::InputRouter(engine::World& world, SetDeviceClock setDeviceClock)
    : m_world(world), m_setDeviceClock(std::move(setDeviceClock))
{
}

void InputRouter::Deliver(const RecordedInput& input)
{
    Apply(input);
    // Kinds recorded where they are applied are skipped, or they would be noted twice.
    if (m_recorder && !input.IsRecordedWhereApplied())
        m_recorder->Note(input);
}

void InputRouter::Apply(const RecordedInput& input)
{
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
    case Kind::Down:
        engine::PointerInput::Install(m_world).QueuePress(input.position);
        break;
    case Kind::Up:
        engine::PointerInput::Install(m_world).QueueRelease(input.position);
        break;
    case Kind::Move:
        engine::PointerInput::Install(m_world).QueueMove(input.position);
        break;
    case Kind::Key:
        engine::ControlInput::Install(m_world).QueueKey(input.text, input.down);
        break;
    case Kind::Pad:
        engine::ControlInput::Install(m_world).QueuePad(input.text, input.down);
        break;
    case Kind::Focus:
        engine::ControlInput::Install(m_world).QueueFocus(input.down);
        break;
    case Kind::Resize:
        // The screen service may be absent; the render system is told the size either way.
        if (auto* screen = m_world.Services().Get<engine::Screen>())
            screen->SetSize(input.width, input.height);
        engine::RenderSystem::Of(m_world).SetScreenSize(input.width, input.height);
        break;
    case Kind::Clock:
        // The nanoseconds are cut to whole microseconds: 1999 becomes 1.
        m_setDeviceClock(engine::Instant(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(input.clockNs))));
        break;
    }
}

} // namespace app
