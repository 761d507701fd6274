#pragma once

#include "engine/platform/Clock.h"

namespace game {

// The device clock of the running world, or the machine's own clock when none was provided.
const engine::Clock& DeviceClock();

} // namespace game
