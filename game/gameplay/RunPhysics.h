#pragma once

namespace game {

// The physics set-up of the run. Cut pieces fly as debris that meets the road only (GameObject
// layers): thousands of debris pairs with pieces, the row and each other are what would cost.
// With nothing stacked, four solver passes a step hold a piece at rest as well as more would.
struct RunPhysics {
    static constexpr int kGround = 8;
    static constexpr int kDebris = 9;
    static constexpr int kSolverIterations = 4;

    // Sets the layer matrix and the solver passes of the current physics world; call it before
    // the road and the level are built. Does nothing without a physics world.
    static void Configure();
};

} // namespace game
