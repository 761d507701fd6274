#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/AnimText.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

// The end of a run: after a win the gold counts up and "next" leads to the next level; after a
// loss "restart" leads back to the main menu.
class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
public:
    engine::Ref<engine::GameObject> success;
    engine::Ref<engine::GameObject> fail;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnRestart;
    engine::Ref<AnimText> txtGold;

    // Next level, reset, back to Main.
    void OnBtnNextClick();
    // Reset, back to Main; the level stays.
    void OnBtnRestartClick();

protected:
    void InitCtrl() override;
    // Shows the won or the lost panel; after a win the gold counts up from its value before the run.
    void OnPreOpen() override;
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;
};

} // namespace game
