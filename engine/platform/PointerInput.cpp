#include "engine/platform/PointerInput.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

PointerInput& PointerInput::Current()
{
    return Install(World::Current());
}

PointerInput& PointerInput::Install(World& world)
{
    if (PointerInput* existing = world.Services().Get<PointerInput>())
        return *existing;
    PointerInput& input = world.Services().Provide<PointerInput>(std::make_unique<PointerInput>());
    // Looked up each frame, so the hook never reaches a replaced or destroyed service.
    world.AddStageHook(FrameStage::Input, [&world] {
        if (PointerInput* current = world.Services().Get<PointerInput>())
            current->BeginFrame();
    });
    return input;
}

void PointerInput::QueuePress(Vector2 position)
{
    m_queue.push_back({EventType::Press, position});
}

void PointerInput::QueueRelease(Vector2 position)
{
    m_queue.push_back({EventType::Release, position});
}

void PointerInput::QueueMove(Vector2 position)
{
    m_queue.push_back({EventType::Move, position});
}

void PointerInput::BeginFrame()
{
    m_pressed = false;
    m_released = false;
    // Swapped rather than copied, so both vectors keep their capacity from frame to frame.
    m_frameEvents.clear();
    m_frameEvents.swap(m_queue);
    for (const Event& event : m_frameEvents)
        ApplyEvent(event);
}

void PointerInput::ApplyEvent(const Event& event)
{
    m_position = event.position;
    switch (event.type) {
    case EventType::Press:
        if (m_held)
            return;  // a second press without a release (a lost event): still the same touch
        m_held = true;
        m_pressed = true;
        m_pressPosition = event.position;
        return;
    case EventType::Release:
        if (!m_held)
            return;  // nothing was down, e.g. a button pressed outside the window
        m_held = false;
        m_released = true;
        m_releasePosition = event.position;
        return;
    case EventType::Move:
        return;
    }
}

Vector2 PointerInput::LastQueuedPosition() const
{
    return m_queue.empty() ? m_position : m_queue.back().position;
}

} // namespace engine
