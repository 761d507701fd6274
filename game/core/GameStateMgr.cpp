/*
 * Carries out the switch between game states and forwards questions and orders about the run to
 * the hooks set at start-up. SwitchState records the new state before it touches a window, so code
 * that runs while windows close or open already reads the new curState. A battle that refuses to
 * start makes SwitchState call itself once more for Main. The forwarding methods test their hook
 * on each call, so the flow also works with no run wired in.
 */
#include "game/core/GameStateMgr.h"

#include "engine/core/FailWith.h"
#include "engine/core/Log.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {
namespace {

void ReportUnwired(const char* call)
{
    engine::Log::Error("The run's {0} is not wired to the game flow", call);
}

} // namespace

void GameStateMgr::SwitchState(GameState state)
{
    if (state == curState)
        engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    // The log's timeline of where the player is; a page's tests wait on it too.
    engine::Log::Info("Game state {0} (from {1})", GameStateName(curState), GameStateName(preState));
    // Closing comes before opening: the other way round, the loop could close the window just
    // opened.
    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kGameStateCount; ++group)
        windows.CloseGroupWindow(group);
    switch (curState) {
    case GameState::None:
        break;
    case GameState::Loading:
        windows.OpenWindow<LoadingWindow>();
        break;
    case GameState::Main:
        windows.OpenWindow<MainWindow>();
        break;
    case GameState::Battle:
        windows.OpenWindow<BattleWindow>();
        // When the start is refused, curState is already Battle, so the inner call records Battle
        // as preState, closes the battle window and opens the main one. Nothing may follow this
        // call here, since the state is then no longer Battle.
        if (!StartBattle()) {
            ResetBattle();
            SwitchState(GameState::Main);
        }
        break;
    case GameState::GameOver:
        windows.OpenWindow<GameOverWindow>();
        break;
    default:
        engine::Log::Error("Undefined:{0}", static_cast<int>(curState));
        break;
    }
}

bool GameStateMgr::StartBattle() const
{
    // The answer is true because false would send SwitchState straight back to Main.
    if (!m_hooks.startBattle) {
        ReportUnwired("StartBattle");
        return true;
    }
    return m_hooks.startBattle();
}

bool GameStateMgr::BattleSuccess() const
{
    if (!m_hooks.battleSuccess)
        return engine::FailWith(false, "The run's {0} is not wired to the game flow", "battleSuccess");
    return m_hooks.battleSuccess();
}

int GameStateMgr::PreGold() const
{
    if (!m_hooks.preGold)
        return engine::FailWith(0, "The run's {0} is not wired to the game flow", "preGold");
    return m_hooks.preGold();
}

void GameStateMgr::LevelUp() const
{
    if (!m_hooks.levelUp)
        return ReportUnwired("LevelUp");
    m_hooks.levelUp();
}

void GameStateMgr::ResetBattle() const
{
    if (!m_hooks.resetBattle)
        return ReportUnwired("Reset");
    m_hooks.resetBattle();
}

void GameStateMgr::StopPendingGameOver() const
{
    if (!m_hooks.stopPendingGameOver)
        return ReportUnwired("StopPendingGameOver");
    m_hooks.stopPendingGameOver();
}

void GameStateMgr::AbandonRun() const
{
    StopPendingGameOver();
    ResetBattle();
}

} // namespace game
