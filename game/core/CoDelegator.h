#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/core/SingletonMonoBehavior.h"

namespace game {

// The routine runner for plain managers: they start and stop routines through these static
// operations, which run them on the one CoDelegator component.
class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    // Starts `routine` (its first step runs before this returns) and returns its handle.
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
    static void StopCoroutineEx(const engine::Routine& routine);
    static void StopCoroutineEx(engine::RoutineHandle handle);
    static void StopCoroutineEx(const std::string& name);
};

} // namespace game
