#pragma once

#include "engine/demolition/FragmentPhysics.h"

namespace engine {

// Fragment physics without a physics engine: each fragment gets a FragmentMotion that moves it
// under gravity. Enough for fragments to fly apart in headless runs; they collide with nothing.
class SimpleFragmentPhysics final : public FragmentPhysics {
public:
    void AttachBody(GameObject& fragment, float mass) override;
    void AddForce(GameObject& fragment, Vector3 force) override;
};

} // namespace engine
