#pragma once

#include "game/core/GameState.h"
#include "game/core/RunHooks.h"
#include "game/core/Singleton.h"

namespace game {

// The game's top-level state machine: a switch closes the windows of groups 0 to 4 and opens the
// window of the new state; entering Battle also starts the run, and a run that cannot start is
// reset at once and the game is back in Main.
class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void SwitchState(GameState state);

    // The run's calls, set once at start-up.
    void SetRunHooks(RunHooks hooks) { m_hooks = std::move(hooks); }
    const RunHooks& Hooks() const { return m_hooks; }

    // Each hook, or its error line and neutral answer when it is not set (a run not wired in
    // counts as started).
    bool StartBattle() const;
    bool BattleSuccess() const;
    int PreGold() const;
    void LevelUp() const;
    void ResetBattle() const;
    void StopPendingGameOver() const;
    // Leaves the run without its outcome: the pending game-over routines are stopped first, so
    // none can end the run (and pay it out) after the reset; then the run is reset.
    void AbandonRun() const;

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<GameStateMgr>;
    GameStateMgr() = default;

    RunHooks m_hooks;
};

} // namespace game
