#pragma once

namespace engine {
class ControlInput;
class World;
} // namespace engine

namespace game {

// The keyboard and the gamepad in the windows. Escape, P or the pad's Start pause a run (and
// resume it when the pause window is open); elsewhere they close the top window that closes on
// a tap outside it. Enter or the pad's A press the top window's main button. A run pauses when
// the window loses the focus. Alt+Enter belongs to the desktop (fullscreen), not to the windows.
class WindowKeys {
public:
    // Adds the Input-stage hook that applies each frame's control input, after that input's own.
    static void Install(engine::World& world);
    static void Apply(const engine::ControlInput& controls);

private:
    static bool BackPressed(const engine::ControlInput& controls);
    static bool ConfirmPressed(const engine::ControlInput& controls);
    static void Back();
    static void PauseRun();
};

} // namespace game
