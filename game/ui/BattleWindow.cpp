/*
 * Shows the run's figures by pulling them: level and score are read at each open, and `Update`
 * then polls the score, while the progress bar is pushed in from outside through `SetValue`.
 * Controls missing from the template are skipped.
 */
#include "game/ui/BattleWindow.h"

#include <string>

#include "game/core/ScoreMgr.h"
#include "game/services/LocalSave.h"
#include "game/ui/PauseWindow.h"

namespace game {

void BattleWindow::InitCtrl()
{
    imgProgress = FindControl<engine::Image>("progress");
    txtLevel = FindControl<engine::Text>("txtLevel");
    txtScore = FindControl<engine::Text>("imgScore/txtScore");
    btnPause = FindControl<engine::Button>("btnPause");
}

void BattleWindow::OnPreOpen()
{
    if (imgProgress)
        imgProgress->SetFillAmount(0.0f);
    // The level controller reads its level from the store on every access; so does this.
    if (txtLevel)
        txtLevel->SetText("LEVEL  " + std::to_string(LocalSave::Level()));
    ShowScore(ScoreMgr::Instance().Score());
}

void BattleWindow::Update()
{
    // Comparing with the last shown score avoids building a new string and setting the label on
    // frames where nothing changed.
    if (const int score = ScoreMgr::Instance().Score(); score != m_shownScore)
        ShowScore(score);
}

void BattleWindow::ShowScore(int score)
{
    m_shownScore = score;
    if (txtScore)
        txtScore->SetText(std::to_string(score));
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

// Removes by the owner `this` that `InitMsg` registered, so the pairing holds across repeated
// opens without storing the lambda.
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
