#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class PointerHandler;
class World;

// Sends the primary pointer to the user interface: finds the front-most raycast target under it
// and delivers down, up and click to the nearest pointer handler at or above that target.
class UiEventSystem {
public:
    struct PointerFrame {
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        Vector2 position;       // screen pixels, origin top-left
    };

    // Handles one frame of the pointer.
    void Process(World& world, const PointerFrame& pointer);
    // The front-most raycast target under `screen`, or nullptr. An element under an opacity group
    // that does not block raycasts is passed over.
    static GameObject* Raycast(World& world, Vector2 screen);
    // True when the pointer went down over the user interface and is still held there.
    bool PointerOverUi() const { return static_cast<bool>(m_pressObject); }
    // True when the latest press went down over a control (an element with a pointer handler),
    // from that press until the next one, its release frame included: such a press is the
    // control's, and the game's own use of the pointer leaves it alone.
    bool PressTakenByUi() const { return m_pressTaken; }

private:
    static GameObject* HandlerObject(GameObject* hit);
    static PointerHandler* HandlerOn(GameObject& object);

    Ref<GameObject> m_pressObject;
    bool m_pressTaken = false;
};

} // namespace engine
