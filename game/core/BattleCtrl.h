#pragma once

#include <functional>

#include "game/core/Singleton.h"

namespace game {

// The bookkeeping of a run: its start, its end with the pay-out of the score as gold, and the
// reset of the world for the next run.
class BattleCtrl : public Singleton<BattleCtrl> {
public:
    bool battleStart = false;    // from the start of a run to its end
    bool battleSuccess = false;  // the outcome of the last run
    int preGold = 0;             // the gold before the last pay-out

    // Marks the run started and posts StartBattle.
    void StartBattle();
    // Ends the run: remembers the outcome and the gold, pays the score (won or lost) and enters
    // the game-over state. Only the first call of a started run counts; later ones, and any
    // before the next StartBattle, are ignored.
    void GameOver(bool success);
    // Posts TotalReset, replaces the level and clears the score. A game over still waiting to
    // fire is called off, so nothing is paid after the reset.
    void Reset();

    // The switch to the game-over state, set by the start-up (the state machine lives with the
    // windows). Without it the run still ends and pays, after a warning line.
    void SetSwitchToGameOver(std::function<void()> hook) { m_switchToGameOver = std::move(hook); }

private:
    friend class Singleton<BattleCtrl>;
    BattleCtrl() = default;

    std::function<void()> m_switchToGameOver;
};

} // namespace game
