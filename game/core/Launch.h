#pragma once

#include "engine/routine/Routine.h"
#include "game/core/SingletonMonoBehavior.h"

namespace game {

// The entry component of the game: it sets up its own object (routine runner and sound player,
// kept across scene loads) and runs the start-up routine.
class Launch : public SingletonMonoBehavior<Launch> {
public:
    // The start-up routine: loads what the game needs, then initialises the managers.
    engine::Routine InitClient();
    // Initialises the managers in their fixed order and enters the main state.
    void InitLogic();
    // Unregisters the message handlers of the row, the item placer and the road, in that order:
    // the counterpart of their registration, for a tear-down.
    void ClearMsg();
    // True once InitClient has run to its end.
    bool StartupDone() const { return m_startupDone; }

protected:
    // Replaces the holder's duplicate check: a second Launch is not destroyed.
    void Awake() override;
    void Start() override;
    // The only frame ticks that drive gameplay: the row, then (late) the camera.
    void Update() override;
    void LateUpdate() override;

private:
    bool m_startupDone = false;
};

} // namespace game
