#pragma once

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace game {

// The score of the run: raised while cutting, multiplied once when the row stops, after which
// the run ends as a success one second later.
class ScoreMgr : public Singleton<ScoreMgr> {
public:
    static constexpr double kGameOverDelay = 1.0;

    int Score() const { return m_score; }
    void SetScore(int value) { m_score = value; }

    // Multiplies the score by `multiple` (in float, truncated toward zero) and starts the
    // delayed success. Only the first call of a run counts: a second stop multiplies nothing.
    void ScorePlus(float multiple);
    // Waits a second of game time, then ends the run as a success.
    engine::Routine DelayGameOver();

    // A new run may be scored again (called when a run starts and when it is reset).
    void NewRun() { m_multiplied = false; }
    // Stops a delayed success that has not fired yet.
    void StopDelay();
    // True while the delayed success waits.
    bool DelayPending() const { return static_cast<bool>(delay); }

private:
    friend class Singleton<ScoreMgr>;
    ScoreMgr() = default;

    int m_score = 0;
    engine::RoutineHandle delay;
    bool m_multiplied = false;
};

} // namespace game
