#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/Objs.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

// The main menu: its start button starts a run; the shop, sign-in and setting buttons open their
// windows, and the sign-in button carries a mark while a day can be collected.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnSign;
    engine::Ref<engine::Button> btnSetting;
    // The mark on the sign-in button ("btnSign/imgMark").
    engine::Ref<engine::GameObject> imgSignMark;

    // Reports the run start to the analytics service and switches to Battle.
    void OnBtnStartClick();
    void OnBtnShopClick();
    void OnBtnSignClick();
    void OnBtnSettingClick();
    // Handler of SignDayChange: the mark is drawn again after the sign-in in progress has ended.
    void OnSignDayChange(const Objs& objs);
    // Shows the mark while a sign-in day can be collected.
    void RefreshSignMark();

    // How often an open main menu looks at the calendar again, in seconds of real time, so that
    // the mark appears when the date moves on.
    static constexpr double kMarkCheckInterval = 1.0;

protected:
    void InitCtrl() override;
    void OnPreOpen() override { RefreshSignMark(); }
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

private:
    bool m_markDirty = false;
    double m_markCheckedAt = 0.0;
};

} // namespace game
