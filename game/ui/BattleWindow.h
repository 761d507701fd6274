#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

// Shown during a run: the level number, the run's score, a bar of the progress along the road and
// the pause button.
class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Button> btnPause;

    // Fills the bar to `progress` (0 to 1), open or not.
    void SetValue(float progress);
    // Opens the pause window, which holds the game still while it is open.
    void OnBtnPauseClick();

protected:
    void InitCtrl() override;
    // Bar at 0 and "LEVEL  " + the level, at every open.
    void OnPreOpen() override;
    void OnOpen() override {}
    // Keeps the score label on the run's score.
    void Update() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void ShowScore(int score);
    int m_shownScore = -1;
};

} // namespace game
