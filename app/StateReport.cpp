/*
 * Builds one JSON object that describes the running game at the moment of the call. The clock
 * comes from the world passed in, while the game's state, windows and settings come from
 * process-wide managers. The object is then handed to two game functions that add their own keys
 * to it.
 */
#include "app/StateReport.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/core/GameStateMgr.h"
#include "game/gameplay/RunStateReport.h"
#include "game/progression/ProgressionState.h"
#include "game/ui/WindowMgr.h"
#include "game/services/SettingsMgr.h"

namespace app {
namespace {

// Clock values are sums of 1/60 s steps: four decimals keep them readable and exact enough.
double Rounded(double value)
{
    // One step of 1/60 s is 0.016666...; times 10000 and rounded that is 167, so 0.0167 is
    // reported.
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace

engine::JsonValue BuildStateReport(engine::World& world)
{
    using engine::JsonValue;
    const engine::Time& time = world.GetTime();
    JsonValue state = JsonValue::MakeObject();
    state["frame"] = time.FrameCount();
    state["gameTime"] = Rounded(time.GameTime());
    state["unscaledTime"] = Rounded(time.UnscaledTime());
    state["timeScale"] = Rounded(time.TimeScale());
    // The game's own keys; each subsystem fills its keys as it comes into being.
    const game::GameStateMgr& states = game::GameStateMgr::Instance();
    state["gameState"] = game::GameStateName(states.curState);
    state["preState"] = game::GameStateName(states.preState);
    JsonValue windows = JsonValue::MakeArray();
    JsonValue groups = JsonValue::MakeObject();
    // One pass fills both values. Two open windows of the same name give two entries in the list
    // but a single key in the groups, holding the later one's group.
    for (const auto& open : game::WindowMgr::Instance().OpenWindows()) {
        windows.Push(open.name);
        groups[open.name] = open.group;
    }
    state["windows"] = windows;
    state["windowGroups"] = groups;
    game::RunStateReport::Fill(state);
    JsonValue settings = JsonValue::MakeObject();
    settings["openMusic"] = game::SettingsMgr::Instance().OpenMusic();
    settings["openVirate"] = game::SettingsMgr::Instance().OpenVirate();
    settings["openRecord"] = game::SettingsMgr::Instance().OpenRecord();
    state["settings"] = settings;
    // These keys exist as null before FillProgressionState receives the object.
    for (const char* key : {"tasks", "shop", "sign"})
        state[key] = nullptr;
    game::FillProgressionState(state);
    return state;
}

} // namespace app
