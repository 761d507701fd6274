#pragma once

#include "engine/core/JsonValue.h"

namespace game {

// The run's part of the automation driver's `state` reply: the blade row, the road, the camera,
// the score, gold, grade and experience, the level counters and the battle flags. A subject that
// does not exist at the moment is null ({"exists": false} for the row). Reads only: it creates
// no camera rig and no row.
class RunStateReport {
public:
    RunStateReport() = delete;

    // Sets the keys player, road, camera, score, gold, grade, exp, maxExp, level and battle of
    // `state`; keys already there keep their place.
    static void Fill(engine::JsonValue& state);

    static engine::JsonValue Player();
    static engine::JsonValue Road();
    static engine::JsonValue Camera();
    static engine::JsonValue Level();
    static engine::JsonValue Battle();
};

} // namespace game
