#pragma once

namespace engine {
class ControlInput;
class PointerInput;
class World;
} // namespace engine

namespace game {

// Whether the player holds the row down: the pointer, or any of the hold keys (Space, Up, W) or
// gamepad buttons (A, the right trigger). Held by several at once, the row counts as held until
// the last lets go, so letting go of one of two does not raise it. A press that went down on a
// user-interface control (the HUD's pause button, say) is the control's and holds nothing.
// Computed once a frame in the Input stage, after the pointer, the control input and the user
// interface have taken their events.
class RowHold {
public:
    // The hold of the current World, installed there (with the inputs it reads) if it has none.
    static RowHold& Current();
    static RowHold& Install(engine::World& world);

    // Reads this frame's inputs; `pressOnUi` says the pointer's latest press went to a control.
    void BeginFrame(const engine::PointerInput& pointer, const engine::ControlInput& controls, bool pressOnUi);

    // The hold began during this frame (a tap begins and ends in the same frame).
    bool PressedThisFrame() const { return m_pressed; }
    // The hold ended during this frame.
    bool ReleasedThisFrame() const { return m_released; }
    bool Held() const { return m_held; }

private:
    bool m_pressed = false;
    bool m_released = false;
    bool m_held = false;
};

} // namespace game
