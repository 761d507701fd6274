/*
 * Collects input events in a queue and turns them into held state once a frame. Install() gives a
 * World one ControlInput and hooks BeginFrame() into its Input stage. BeginFrame() runs the queue
 * through Apply(), which updates the held sets and the focus, and keeps the events that changed
 * something for the pressed and focus-lost queries.
 */
#include "engine/platform/ControlInput.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"

namespace engine {

const std::vector<std::string_view>& ControlInput::GamepadButtons()
{
    static const std::vector<std::string_view> kButtons = {
        "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
        "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
        "paddle3", "paddle4", "touchpad", "lefttrigger", "righttrigger",
    };
    return kButtons;
}

bool ControlInput::IsGamepadButton(std::string_view name)
{
    const auto& buttons = GamepadButtons();
    // The match is exact, including case.
    return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

ControlInput& ControlInput::Current()
{
    return Install(World::Current());
}

ControlInput& ControlInput::Install(World& world)
{
    // Returning early also keeps a repeated call from adding a second hook.
    if (ControlInput* existing = world.Services().Get<ControlInput>())
        return *existing;
    ControlInput& input = world.Services().Provide<ControlInput>(std::make_unique<ControlInput>());
    // Looked up each frame, so the hook never reaches a replaced or destroyed service.
    world.AddStageHook(FrameStage::Input, [&world] {
        if (ControlInput* current = world.Services().Get<ControlInput>())
            current->BeginFrame();
    });
    return input;
}

void ControlInput::QueueReleaseAll(Device device)
{
    // Queued against what will be held once the queue so far applies, so a down queued in the
    // same frame is released too.
    std::set<std::string, std::less<>> held = device == Device::Keyboard ? m_keys : m_pad;
    // Replays the queue on a copy: with "Space" held and an up for it and a down for "F11" queued,
    // only "F11" gets a release.
    for (const Event& event : m_queue)
        if (event.device == device) {
            if (event.down)
                held.insert(event.name);
            else
                held.erase(event.name);
        }
    for (const std::string& name : held)
        m_queue.push_back({device, name, false});
}

void ControlInput::BeginFrame()
{
    m_applied.clear();
    std::vector<Event> events;
    // Emptying the queue first leaves anything queued from here on for the next frame.
    events.swap(m_queue);
    for (Event& event : events)
        if (Apply(event))
            m_applied.push_back(std::move(event));
}

bool ControlInput::Apply(const Event& event)
{
    if (event.device == Device::Focus) {
        if (event.down == m_focused)
            return false;
        m_focused = event.down;
        return true;
    }
    auto& held = event.device == Device::Keyboard ? m_keys : m_pad;
    if (event.down)
        return held.insert(event.name).second;
    // erase() returns the number removed, so an up for something not held reports no change.
    return held.erase(event.name) > 0;
}

bool ControlInput::Contains(Device device, std::string_view name, bool down) const
{
    // Searches the applied events, not the held sets, so a key pressed and released within one
    // frame still counts as pressed.
    return std::any_of(m_applied.begin(), m_applied.end(), [&](const Event& e) {
        return e.device == device && e.down == down && e.name == name;
    });
}

} // namespace engine
