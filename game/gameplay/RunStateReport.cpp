/*
 * Gathers the state of a run into one JSON object by asking the singletons that own each part.
 * Fill calls the five section builders and reads score, gold and grade values directly, while each
 * builder copies its subject's current values into a fresh JsonValue. Nothing is cached between
 * calls, so a report shows the values at the moment it is asked for. Missing subjects are tested
 * before their fields are read.
 */
#include "game/gameplay/RunStateReport.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/core/BattleCtrl.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"

namespace game {

namespace {

using engine::JsonValue;

// Positions are sums of per-frame steps: four decimals keep them readable.
double Rounded(double value)
{
    // Scaling, rounding and scaling back keeps four decimals: 1.23456 becomes 12345.6, then 12346,
    // then 1.2346.
    return std::round(value * 10000.0) / 10000.0;
}

JsonValue Vector(engine::Vector3 v)
{
    return JsonValue::MakeArray({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

} // namespace

void RunStateReport::Fill(JsonValue& state)
{
    state["player"] = Player();
    state["road"] = Road();
    state["camera"] = Camera();
    state["score"] = ScoreMgr::Instance().Score();
    state["gold"] = CurrencyMgr::Instance().Gold();
    const GradeMgr& grade = GradeMgr::Instance();
    // Grade, experience and threshold come from GradeMgr's memory, unlike the gold above, which is
    // read from the store.
    state["grade"] = grade.CurGrade();
    state["exp"] = grade.CurExp();
    state["maxExp"] = grade.MaxExp();
    state["level"] = Level();
    state["battle"] = Battle();
}

JsonValue RunStateReport::Player()
{
    const PlayerCtrl& ctrl = PlayerCtrl::Instance();
    JsonValue player = JsonValue::MakeObject();
    const engine::GameObject* row = ctrl.Player();
    // Written before the early return, so a reader finds this key whether or not there is a row;
    // without one it is the only key.
    player["exists"] = row != nullptr;
    if (!row)
        return player;
    player["mode"] = ToString(ctrl.curMode);
    player["canMove"] = ctrl.canMove;
    const PlayerProxy* proxy = ctrl.Proxy();
    // The proxy can be missing while the row exists. Each value taken from it then becomes JSON
    // null, which a reader can tell from a real false or 0.
    player["alive"] = proxy ? JsonValue(proxy->alive) : JsonValue();
    player["pos"] = Vector(ctrl.GetPlayerPos());
    player["blades"] = proxy ? JsonValue(proxy->blade) : JsonValue();
    player["cutCount"] = proxy ? JsonValue(proxy->cutCount) : JsonValue();
    player["cut"] = proxy ? JsonValue(proxy->cut) : JsonValue();
    player["canCheck"] = proxy ? JsonValue(proxy->canCheck) : JsonValue();
    player["multipleCount"] = ctrl.MultipleCount();
    player["look"] = ctrl.Look();
    return player;
}

JsonValue RunStateReport::Road()
{
    const RoadCtrl& road = RoadCtrl::Instance();
    // The controller can be there without a road; length and progress are reported only when one
    // exists.
    if (!road.Road())
        return nullptr;
    JsonValue out = JsonValue::MakeObject();
    out["roadLength"] = Rounded(road.RoadLength());
    out["progress"] = Rounded(road.Progress());
    return out;
}

JsonValue RunStateReport::Camera()
{
    // Looked up, not asked for: asking would create an empty rig.
    const CameraCtrl* rig = engine::World::Current().FindObjectOfType<CameraCtrl>(true);
    // Either the rig or its camera may be missing, and both cases end in the same null result.
    const engine::Transform* camera = rig ? rig->Camera() : nullptr;
    if (!camera)
        return nullptr;
    JsonValue out = JsonValue::MakeObject();
    out["pos"] = Vector(camera->Position());
    out["euler"] = Vector(camera->EulerAngles());
    out["startFollow"] = rig->startFollow;
    return out;
}

JsonValue RunStateReport::Level()
{
    const LevelCtrl& levels = LevelCtrl::Instance();
    JsonValue out = JsonValue::MakeObject();
    out["level"] = levels.Level();
    out["logLevel"] = levels.LogLevel();
    return out;
}

JsonValue RunStateReport::Battle()
{
    const BattleCtrl& battle = BattleCtrl::Instance();
    JsonValue out = JsonValue::MakeObject();
    out["started"] = battle.battleStart;
    out["success"] = battle.battleSuccess;
    out["preGold"] = battle.preGold;
    return out;
}

} // namespace game
