#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as seen by one of its two objects: everything here describes the other one.
struct Collision {
    Collider& collider;       // the other object's collider
    GameObject& gameObject;   // the other object (its name and tag)
    Rigidbody* rigidbody;     // the other object's rigid body, or nullptr for a static collider
    Vector3 point;            // a world point of the contact
    Vector3 normal;           // pointing from the other object towards this one
};

} // namespace engine
