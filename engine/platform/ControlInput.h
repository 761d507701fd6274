#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// The inputs beside the pointer: keyboard keys, gamepad buttons and the window's focus. Sources
// (the window backend, the automation driver, a replay) queue events at any time; the World applies
// them at the start of the next frame, in FrameStage::Input, so the whole frame sees one stable
// state, and FrameEvents() lists what was applied, in order, for anyone who records input.
//
// Keys are named as the window backend names them ("Space", "Return", "Left Alt", "F11"); gamepad
// buttons by the names in kGamepadButtons ("a", "start", "righttrigger"). A down while a button is
// held and an up while it is not are ignored (a key repeat, a button held before the window
// opened), as is focus reported twice.
class ControlInput {
public:
    enum class Device { Keyboard, Gamepad, Focus };
    struct Event {
        Device device;
        std::string name;  // the key or button; empty for focus
        bool down;         // key or button down; for focus: the window has it
        bool operator==(const Event&) const = default;
    };

    // The gamepad buttons, triggers included (a trigger counts as down past half its travel).
    static const std::vector<std::string_view>& GamepadButtons();
    static bool IsGamepadButton(std::string_view name);

    ControlInput() = default;
    ControlInput(const ControlInput&) = delete;
    ControlInput& operator=(const ControlInput&) = delete;

    // The control input of the current World, installed there if it has none yet.
    static ControlInput& Current();
    // Provides a ControlInput to `world` and applies its events in the world's Input stage;
    // returns the one already there if the world has one.
    static ControlInput& Install(World& world);

    // Event sources.
    void QueueKey(std::string name, bool down) { m_queue.push_back({Device::Keyboard, std::move(name), down}); }
    void QueuePad(std::string button, bool down) { m_queue.push_back({Device::Gamepad, std::move(button), down}); }
    void QueueFocus(bool focused) { m_queue.push_back({Device::Focus, {}, focused}); }
    // Every button up at once (the last gamepad was unplugged, the keyboard went elsewhere).
    void QueueReleaseAll(Device device);

    // Applies the queued events as this frame's input; the World calls it once per frame.
    void BeginFrame();

    bool KeyHeld(std::string_view key) const { return m_keys.contains(key); }
    bool KeyPressed(std::string_view key) const { return Contains(Device::Keyboard, key, true); }
    bool PadHeld(std::string_view button) const { return m_pad.contains(button); }
    bool PadPressed(std::string_view button) const { return Contains(Device::Gamepad, button, true); }
    // Whether the window has the focus after this frame's events (true until told otherwise).
    bool Focused() const { return m_focused; }
    // The window lost the focus during this frame's events.
    bool FocusLostThisFrame() const { return Contains(Device::Focus, {}, false); }

    // The events that changed something this frame, in the order they were applied.
    const std::vector<Event>& FrameEvents() const { return m_applied; }

private:
    bool Apply(const Event& event);
    bool Contains(Device device, std::string_view name, bool down) const;

    std::vector<Event> m_queue;
    std::vector<Event> m_applied;
    std::set<std::string, std::less<>> m_keys;
    std::set<std::string, std::less<>> m_pad;
    bool m_focused = true;
};

} // namespace engine
