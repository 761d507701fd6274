/*
 * Adds the task, shop and sign-in sections to the state report, each taken from its manager's
 * StateJson.
 */
#include "game/progression/ProgressionState.h"

#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"

namespace game {

void FillProgressionState(engine::JsonValue& state)
{
    const TaskMgr& tasks = TaskMgr::Instance();
    const ShopMgr& shop = ShopMgr::Instance();
    const SignMgr& sign = SignMgr::Instance();
    // Null here means the manager has not been initialised, which a reader can tell from an
    // initialised one whose list is empty.
    state["tasks"] = tasks.Initialised() ? tasks.StateJson() : engine::JsonValue();
    state["shop"] = shop.Initialised() ? shop.StateJson() : engine::JsonValue();
    state["sign"] = sign.Initialised() ? sign.StateJson() : engine::JsonValue();
}

} // namespace game
