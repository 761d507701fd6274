#include "game/ui/MainWindow.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/core/GameStateMgr.h"
#include "game/services/LocalSave.h"

namespace game {

void MainWindow::InitCtrl()
{
    btnStart = FindControl<engine::Button>("btnStart", "button");
}

void MainWindow::InitMsg()
{
    if (btnStart)
        btnStart->OnClick().AddListener([this] { OnBtnStartClick(); }, this);
}

void MainWindow::ClearMsg()
{
    if (btnStart)
        btnStart->OnClick().RemoveListener(this);
}

void MainWindow::OnBtnStartClick()
{
    // The running level count, as the level controller keeps it in the store.
    if (engine::Analytics* analytics = engine::World::Current().Services().Get<engine::Analytics>())
        analytics->RunStarted(std::to_string(LocalSave::LogLevel()));
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}

} // namespace game
