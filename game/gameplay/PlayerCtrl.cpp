#include "game/gameplay/PlayerCtrl.h"

#include "engine/core/FailWith.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/demolition/Fracture.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/tween/Tween.h"
#include "game/core/BattleCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/BladeLook.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/gameplay/RowHold.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/gameplay/RunEffects.h"
#include "game/progression/ShopMgr.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/Send.h"

namespace game {

void PlayerCtrl::Init()
{
    RowHold::Install(engine::World::Current());
    InitMsg();
}

void PlayerCtrl::InitMsg()
{
    Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&PlayerCtrl::TotalReset>(this));
    Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Bind<&PlayerCtrl::StartBattle>(this));
    Send::RegisterMsg(SendType::SetMultiple, BroadcastCallBack::Bind<&PlayerCtrl::SetMultipleCount>(this));
}

void PlayerCtrl::ClearMsg()
{
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&PlayerCtrl::TotalReset>(this));
    Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Bind<&PlayerCtrl::StartBattle>(this));
    Send::UnregisterMsg(SendType::SetMultiple, BroadcastCallBack::Bind<&PlayerCtrl::SetMultipleCount>(this));
}

void PlayerCtrl::m_Update()
{
    engine::GameObject* row = player.Get();
    if (!row)
        return;
    engine::Transform& trans = row->GetTransform();
    const float step = engine::World::Current().GetTime().DeltaTime() * moveSpeed;
    if (curMode == PlayerMode::bonus) {
        trans.SetPosition(trans.Position() + engine::Vector3::Up() * step);
        if (trans.Position().y >= kBonusTopY)
            SwitchState(PlayerMode::stop);
        return;
    }
    if (curMode != PlayerMode::run || !canMove)
        return;
    // Forward in the row's own space: the row is created unrotated, so this is world +Z.
    trans.SetPosition(trans.Position() + trans.TransformDirection(engine::Vector3::Forward() * step));
    RoadCtrl& road = RoadCtrl::Instance();
    road.SetProgress(trans.Position().z);
    if (road.FarPastTheFinish(trans.Position().z))
        return EndOverrunRun();
    const RowHold& hold = RowHold::Current();
    if (hold.PressedThisFrame())
        CtrlDown();
    // A row broken by this frame's press cannot be the target of a release any more.
    if (hold.ReleasedThisFrame() && player)
        CtrlUp();
}

engine::Vector3 PlayerCtrl::GetPlayerPos() const
{
    const engine::GameObject* row = player.Get();
    return row ? row->GetTransform().Position() : engine::Vector3::Zero();
}

void PlayerCtrl::SwitchState(PlayerMode mode)
{
    // A row that has stopped stays stopped: a second stop (the last blade lost at the top) must
    // not score again.
    if (mode == PlayerMode::stop && curMode == PlayerMode::stop)
        return;
    curMode = mode;
    switch (mode) {
    case PlayerMode::stop:
        canMove = false;
        CameraCtrl::Instance()->startFollow = false;
        CheckScore();
        // Stopping is how a run is won, at the top of the bonus zone or with the last blade.
        if (const PlayerProxy* proxy = Proxy())
            RunEffects::Instance()->LevelWon(proxy->GetTransform().Position());
        break;
    case PlayerMode::bonus:
        if (engine::GameObject* row = player.Get()) {
            engine::Tween::KillTweensOf(row->GetTransform());
            CameraCtrl::Instance()->SetCamera(true);
            engine::Tween::Rotate(row->GetTransform(), kBonusEuler, kBonusTurnTime);
        }
        break;
    case PlayerMode::run:
        break;
    }
}

void PlayerCtrl::InitPlayer()
{
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab(std::string(kPlayerPrefab));
    if (!prefab)
        return;  // the loader has said what is missing; there is no row to drive
    player = &engine::Instantiate(*prefab, kStartPosition, engine::Quaternion::Identity());
    // The row wears the look of the shop item in use.
    m_look = ShopMgr::Instance().UseItemId();
    BladeLook::Apply(*player.Get(), m_look);
    // The row's fracture pieces are cut now, not in the frame it hits an obstacle.
    if (auto* fracture = player->GetComponentInChildren<engine::Fracture>(true))
        fracture->Prepare();
    RoadCtrl::Instance().SetRoadLength();
    CameraCtrl::Instance()->SetCamera(true);
    canMove = true;
}

// A row that met no finish trigger would drive on for ever: it stops, and the run is lost.
void PlayerCtrl::EndOverrunRun()
{
    engine::Log::Error("The row is {0} units past the finish line and met no trigger tagged \"finish\"; the run "
                       "ends as lost",
                       RoadCtrl::kOverrun);
    canMove = false;
    CameraCtrl::Instance()->startFollow = false;
    BattleCtrl::Instance().GameOver(false);
}

bool PlayerCtrl::RunCanStart() const
{
    const engine::GameObject* row = player.Get();
    if (!row)
        return engine::FailWith(false, "The run cannot start: there is no blade row");
    // Without it nothing meets the road: no piece is cut and no finish line ends the run.
    if (!Proxy())
        return engine::FailWith(false, "The run cannot start: {0} has no PlayerProxy", row->TemplatePath());
    if (!RoadCtrl::Instance().Finish())
        return engine::FailWith(false, "The run cannot start: the road has no finish line at \"{0}\"",
                                RoadCtrl::kFinishPath);
    return true;
}

void PlayerCtrl::CtrlDown()
{
    MoveRowY(kLowY);
}

void PlayerCtrl::CtrlUp()
{
    MoveRowY(kHighY);
}

void PlayerCtrl::MoveRowY(float y)
{
    engine::GameObject* row = player.Get();
    if (!row)
        return;
    engine::Tween::KillTweensOf(row->GetTransform());
    engine::Tween::MoveY(row->GetTransform(), y, kMoveTweenTime);
}

void PlayerCtrl::CheckScore()
{
    ScoreMgr::Instance().ScorePlus(static_cast<float>(multipleCount) * 0.1f + 1.0f);
}

void PlayerCtrl::TotalReset(const Objs&)
{
    multipleCount = -1;
    if (engine::GameObject* row = player.Get())
        engine::Destroy(*row);
    player = nullptr;
}

void PlayerCtrl::StartBattle(const Objs&)
{
    InitPlayer();
    curMode = PlayerMode::run;
}

void PlayerCtrl::SetMultipleCount(const Objs&)
{
    ++multipleCount;
}

PlayerProxy* PlayerCtrl::Proxy() const
{
    const engine::GameObject* row = player.Get();
    return row ? row->GetComponentInChildren<PlayerProxy>(true) : nullptr;
}

} // namespace game
