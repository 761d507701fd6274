#pragma once

#include <functional>

namespace game {

// The calls from the game flow and its windows into the run's bookkeeping (BattleCtrl,
// LevelCtrl), set once at start-up. Keeping them as values lets the flow be built and tested
// without the run; an unset call writes an error line and does nothing (or answers false / 0).
struct RunHooks {
    // BattleCtrl.StartBattle(): the run starts; called on entering Battle, after its window opened.
    // False when its content cannot make a run that ends (the log says what is missing).
    std::function<bool()> startBattle;
    // BattleCtrl.battleSuccess: the outcome of the last run.
    std::function<bool()> battleSuccess;
    // BattleCtrl.preGold: the gold before the last pay-out.
    std::function<int()> preGold;
    // LevelCtrl.LevelUp(): on to the next level (counters stored, analytics told).
    std::function<void()> levelUp;
    // BattleCtrl.Reset(): TotalReset, the level rebuilt, the score cleared.
    std::function<void()> resetBattle;
    // BattleCtrl: stops both delayed game-over routines (CoDelegator::StopCoroutineEx with the
    // handles it kept when it started them), so a run left from the pause window is never paid.
    std::function<void()> stopPendingGameOver;
};

} // namespace game
