#pragma once

#include <string>

#include "engine/core/Result.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

// Where a finger presses a control of a window: the centre of its rectangle on screen, provided
// that point is on screen and the front-most raycast target there is the control or one of its
// children. Otherwise the failure says why: off screen, under a window's mask, or covered by
// another element (named by its window and path).
class ControlReach {
public:
    static engine::Result<engine::Vector2> PressPoint(engine::World& world, const engine::GameObject& control);

    // "SignWindow/panelDay/#2/btnCanGet"-style name of an object: its window's name and the path
    // below the window (child names), or the object's own name outside any window.
    static std::string Describe(const engine::GameObject& object);
};

} // namespace game
