#include "game/ui/BattleWindow.h"

#include <string>

#include "game/services/LocalSave.h"
#include "game/ui/PauseWindow.h"

namespace game {

void BattleWindow::InitCtrl()
{
    imgProgress = FindControl<engine::Image>("progress", "image");
    txtLevel = FindControl<engine::Text>("txtLevel", "text label");
    btnPause = FindControl<engine::Button>("btnPause", "button");
}

void BattleWindow::OnPreOpen()
{
    if (imgProgress)
        imgProgress->SetFillAmount(0.0f);
    // The level controller reads its level from the store on every access; so does this.
    if (txtLevel)
        txtLevel->SetText("LEVEL  " + std::to_string(LocalSave::Level()));
}

void BattleWindow::SetValue(float progress)
{
    if (imgProgress)
        imgProgress->SetFillAmount(progress);
}

void BattleWindow::InitMsg()
{
    if (btnPause)
        btnPause->OnClick().AddListener([this] { OnBtnPauseClick(); }, this);
}

void BattleWindow::ClearMsg()
{
    if (btnPause)
        btnPause->OnClick().RemoveListener(this);
}

void BattleWindow::OnBtnPauseClick()
{
    WindowMgr::Instance().OpenWindow<PauseWindow>();
}

} // namespace game
