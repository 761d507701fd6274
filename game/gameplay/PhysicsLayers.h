#pragma once

namespace game {

// The physics layers of the run (GameObject layers). Cut pieces fly as debris that meets the
// road only: thousands of debris pairs with pieces, the row and each other are what would cost.
struct PhysicsLayers {
    static constexpr int kGround = 8;
    static constexpr int kDebris = 9;

    // Sets the layer matrix of the current physics world; call it before the road and the level
    // are built. Does nothing without a physics world.
    static void Configure();
};

} // namespace game
