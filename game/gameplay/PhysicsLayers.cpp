/*
 * Goes through all 32 layers, debris itself included, and lets debris collide with the ground
 * layer alone.
 */
#include "game/gameplay/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace game {

void PhysicsLayers::Configure()
{
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics)
        return;
    for (int layer = 0; layer < 32; ++layer)
        physics->SetLayerCollision(kDebris, layer, layer == kGround);
}

} // namespace game
