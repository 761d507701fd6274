#pragma once

#include <memory>

#include "engine/core/ChunkPool.h"

namespace engine {

class GameObject;

// How a game object is owned, by its parent's transform or, for a root, by its scene. Its storage
// comes from its World's pool: a level's objects lie side by side however the heap has been
// churned by the levels before, so a pass over them (a frame, a teardown) walks memory in order.
using GameObjectPool = ChunkPool<GameObject>;
using GameObjectPtr = std::unique_ptr<GameObject, GameObjectPool::Deleter>;

} // namespace engine
