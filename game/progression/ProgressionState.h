#pragma once

#include "engine/core/JsonValue.h"

namespace game {

// Fills the state report's "tasks", "shop" and "sign" keys from the progression managers; a key
// whose manager start-up has not run yet is null.
void FillProgressionState(engine::JsonValue& state);

} // namespace game
