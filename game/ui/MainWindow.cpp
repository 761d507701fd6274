#include "game/ui/MainWindow.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/core/GameStateMgr.h"
#include "game/progression/SignMgr.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"

namespace game {

void MainWindow::InitCtrl()
{
    btnStart = FindControl<engine::Button>("btnStart");
    btnShop = FindControl<engine::Button>("btnShop");
    btnSign = FindControl<engine::Button>("btnSign");
    btnSetting = FindControl<engine::Button>("btnSetting");
    imgSignMark = FindControl<engine::GameObject>("btnSign/imgMark");
}

void MainWindow::InitMsg()
{
    if (btnStart)
        btnStart->OnClick().AddListener([this] { OnBtnStartClick(); }, this);
    if (btnShop)
        btnShop->OnClick().AddListener([this] { OnBtnShopClick(); }, this);
    if (btnSign)
        btnSign->OnClick().AddListener([this] { OnBtnSignClick(); }, this);
    if (btnSetting)
        btnSetting->OnClick().AddListener([this] { OnBtnSettingClick(); }, this);
    Send::RegisterMsg(SendType::SignDayChange, BroadcastCallBack::Bind<&MainWindow::OnSignDayChange>(this));
}

void MainWindow::ClearMsg()
{
    for (const auto* button : {&btnStart, &btnShop, &btnSign, &btnSetting})
        if (*button)
            (*button)->OnClick().RemoveListener(this);
    Send::UnregisterMsg(SendType::SignDayChange, BroadcastCallBack::Bind<&MainWindow::OnSignDayChange>(this));
}

void MainWindow::OnBtnStartClick()
{
    // The running level count, as the level controller keeps it in the store.
    if (engine::Analytics* analytics = engine::World::Current().Services().Get<engine::Analytics>())
        analytics->RunStarted(std::to_string(LocalSave::LogLevel()));
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}

void MainWindow::OnBtnShopClick()
{
    WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MainWindow::OnBtnSignClick()
{
    WindowMgr::Instance().OpenWindow<SignWindow>();
}

void MainWindow::OnBtnSettingClick()
{
    WindowMgr::Instance().OpenWindow<SettingWindow>();
}

// The count changes in the middle of a sign-in, before the day is marked and the date stored.
// Asking the calendar then would recompute every day from a half-written sign-in and open the
// next day for collection on the same date; the mark waits for the next frame instead.
void MainWindow::OnSignDayChange(const Objs&)
{
    m_markDirty = true;
}

void MainWindow::Update()
{
    if (!hasOpen)
        return;
    const double now = engine::World::Current().GetTime().UnscaledTime();
    if (m_markDirty || now - m_markCheckedAt >= kMarkCheckInterval)
        RefreshSignMark();
}

void MainWindow::RefreshSignMark()
{
    m_markDirty = false;
    m_markCheckedAt = engine::World::Current().GetTime().UnscaledTime();
    SignMgr& sign = SignMgr::Instance();
    // Before start-up has built the calendar there is nothing to collect.
    const bool canSign = sign.Initialised() && sign.HasCanSign();
    if (imgSignMark)
        imgSignMark->SetActive(canSign);
}

} // namespace game
