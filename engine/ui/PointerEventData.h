#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// What a pointer event tells its handler.
struct PointerEventData {
    Vector2 position;                     // screen pixels, origin top-left
    GameObject* pressTarget = nullptr;    // the object that took the press
    GameObject* hitObject = nullptr;      // the graphic under the pointer now
};

} // namespace engine
