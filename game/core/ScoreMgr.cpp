#include "game/core/ScoreMgr.h"

#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"

namespace game {

void ScoreMgr::ScorePlus(float multiple)
{
    if (m_multiplied)
        return;
    m_multiplied = true;
    m_score = static_cast<int>(static_cast<float>(m_score) * multiple);
    delay = CoDelegator::Coroutine(DelayGameOver(), "ScoreMgr.DelayGameOver");
}

engine::Routine ScoreMgr::DelayGameOver()
{
    co_await engine::WaitForSeconds{kGameOverDelay};
    // The handle goes first: the routine ends here, and nothing is left to stop.
    delay = {};
    BattleCtrl::Instance().GameOver(true);
}

void ScoreMgr::StopDelay()
{
    if (!delay)
        return;
    CoDelegator::StopCoroutineEx(delay);
    delay = {};
}

} // namespace game
