#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

// The main menu: its start button starts a run.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    engine::Ref<engine::Button> btnStart;

    // Reports the run start to the analytics service and switches to Battle.
    void OnBtnStartClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override {}
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;
};

} // namespace game
