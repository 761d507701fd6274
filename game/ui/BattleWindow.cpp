#include "game/ui/BattleWindow.h"

#include <string>

#include "game/services/LocalSave.h"

namespace game {

void BattleWindow::InitCtrl()
{
    imgProgress = FindControl<engine::Image>("progress", "image");
    txtLevel = FindControl<engine::Text>("txtLevel", "text label");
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

} // namespace game
