#include "game/core/BattleCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/RunRewards.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

void BattleCtrl::StartBattle()
{
    battleStart = true;
    ScoreMgr::Instance().NewRun();
    Send::SendMsg(SendType::StartBattle);
}

void BattleCtrl::GameOver(bool success)
{
    // A run ends and pays once: the first end decides, a late second one (a stop after a
    // crash, a delayed routine) must not pay again.
    if (!battleStart)
        return;
    battleSuccess = success;
    battleStart = false;
    // The pay-out, the experience and the task counters are one change.
    auto change = LocalSave::BeginChange();
    CurrencyMgr& currency = CurrencyMgr::Instance();
    preGold = currency.Gold();
    currency.SetGold(engine::SaturatingAdd(currency.Gold(), ScoreMgr::Instance().Score()));
    RunRewards::Grant(ScoreMgr::Instance().Score());
    change.Commit();
    if (m_switchToGameOver)
        m_switchToGameOver();
    else
        engine::Log::Warning("BattleCtrl.GameOver: no switch to the game-over state is wired");
}

void BattleCtrl::Reset()
{
    battleStart = false;
    ScoreMgr& score = ScoreMgr::Instance();
    score.StopDelay();
    Send::SendMsg(SendType::TotalReset);
    LevelCtrl::Instance().TotalReset();
    score.SetScore(0);
    score.NewRun();
}

} // namespace game
