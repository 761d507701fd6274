#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a soap piece that can still be cut; a piece counts once.
class LittleCubeProxy : public engine::Cloneable<LittleCubeProxy> {
public:
    bool canCollision = true;
};

} // namespace game
