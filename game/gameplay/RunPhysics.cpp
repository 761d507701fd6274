/*
 * Lets the debris layer collide with the ground layer alone among layers 0 to 31, then sets the
 * solver passes.
 */
#include "game/gameplay/RunPhysics.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

void RunPhysics::Configure()
{
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics)
        return;
    for (int layer = 0; layer < 32; ++layer)
        physics->SetLayerCollision(kDebris, layer, layer == kGround);
    physics->SetSolverIterations(kSolverIterations);
}

} // namespace game
