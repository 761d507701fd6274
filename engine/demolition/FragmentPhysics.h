#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// The one seam between demolition and physics: how a fragment gets a body and how it is pushed.
// A physics backend provides its own (a Rigidbody of that mass and a box collider, AddForce on
// it); without one, fragments fly with the built-in SimpleFragmentPhysics.
//   world.Services().Provide<FragmentPhysics>(std::make_unique<RigidbodyFragmentPhysics>());
class FragmentPhysics {
public:
    virtual ~FragmentPhysics() = default;

    // Gives a freshly made fragment (already placed, with its MeshRenderer and Fragment) a body
    // of `mass` kilograms.
    virtual void AttachBody(GameObject& fragment, float mass) = 0;
    // Pushes a fragment by `force` newtons held for one fixed step (an impulse of force x 0.02 s),
    // like Rigidbody::AddForce.
    virtual void AddForce(GameObject& fragment, Vector3 force) = 0;

    // The current world's fragment physics; the built-in one when none was provided.
    static FragmentPhysics& Current();
};

} // namespace engine
