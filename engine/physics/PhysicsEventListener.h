#pragma once

#include "engine/physics/Collision.h"

namespace engine {

// Contact callbacks. A component that also derives from this class receives them for the
// colliders of its game object, after each fixed step: first the contacts and overlaps that
// ended, then those that began, each group in a stable order (by body creation order).
// A trigger exit also arrives when the other side is deactivated, disabled or destroyed.
// Components of inactive or destroyed objects hear nothing; a disabled component still does.
// An exception thrown by a callback is logged and the other callbacks still run.
class PhysicsEventListener {
public:
    virtual ~PhysicsEventListener() = default;

    // A solid contact began.
    virtual void OnCollisionEnter(const Collision&) {}
    // A solid contact ended.
    virtual void OnCollisionExit(const Collision&) {}
    // This object's trigger met `other`, or this object entered the trigger `other`.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    PhysicsEventListener() = default;
    PhysicsEventListener(const PhysicsEventListener&) = default;
    PhysicsEventListener& operator=(const PhysicsEventListener&) = default;
};

} // namespace engine
