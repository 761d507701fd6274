#pragma once

#include "engine/core/JsonValue.h"

namespace engine {
class World;
}

namespace app {

// The `state` reply: the frame and clock, then the game's keys in their fixed order. A key whose
// subject does not exist at the moment is null.
engine::JsonValue BuildStateReport(engine::World& world);

} // namespace app
