#pragma once

#include "engine/demolition/FragmentPhysics.h"

namespace engine {

// Fragments as real physics bodies: a dynamic Rigidbody of the fragment's mass with a box
// collider around its mesh, on the debris layer, so the physics world decides what they hit
// (let debris meet the ground only: thousands of debris pairs are what costs).
class RigidbodyFragmentPhysics final : public FragmentPhysics {
public:
    // `debrisLayer` is the GameObject layer the fragments go on; -1 keeps the original's.
    explicit RigidbodyFragmentPhysics(int debrisLayer = -1) : m_debrisLayer(debrisLayer) {}

    void AttachBody(GameObject& fragment, float mass) override;
    void AddForce(GameObject& fragment, Vector3 force) override;

private:
    int m_debrisLayer;
};

} // namespace engine
