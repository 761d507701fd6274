#pragma once

#include "engine/demolition/FragmentPhysics.h"

namespace engine {

// Fragments as real bodies of the physics world: a Rigidbody of the fragment's mass and a box
// collider the size of its mesh; pushes go through Rigidbody::AddForce.
//   world.Services().Provide<FragmentPhysics>(std::make_unique<RigidbodyFragmentPhysics>());
class RigidbodyFragmentPhysics final : public FragmentPhysics {
public:
    void AttachBody(GameObject& fragment, float mass) override;
    void AddForce(GameObject& fragment, Vector3 force) override;
};

} // namespace engine
