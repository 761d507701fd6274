/*
 * Presents the result of a finished run and hands control back to the game flow. `OnPreOpen` picks
 * the panel from `GameStateMgr`, and both buttons end in a switch to the Main state; this class
 * does not close itself on a press.
 */
#include "game/ui/GameOverWindow.h"

#include <string>

#include "game/core/GameStateMgr.h"
#include "game/services/LocalSave.h"

namespace game {

void GameOverWindow::InitCtrl()
{
    success = FindControl<engine::GameObject>("Success");
    fail = FindControl<engine::GameObject>("Fail");
    btnNext = FindControl<engine::Button>("Success/btnNext");
    btnRestart = FindControl<engine::Button>("Fail/btnRestart");
    txtGold = FindControl<AnimText>("Success/Image/txtGold");
}

void GameOverWindow::OnPreOpen()
{
    // The gold as the currency manager keeps it in the store; the run's score is already in it.
    const int gold = LocalSave::Gold();
    if (txtGold)
        txtGold->SetText(std::to_string(gold));
    const GameStateMgr& flow = GameStateMgr::Instance();
    if (flow.BattleSuccess()) {
        // Two targets are set in turn around the activation of the panel: first the gold from
        // before the run, then the present gold. With 120 before and 150 now, the targets are 120,
        // then 150; swapped, the label would be left heading for the old amount.
        if (txtGold)
            txtGold->SetTarget(flow.PreGold());
        if (fail)
            fail->SetActive(false);
        if (success)
            success->SetActive(true);
        if (txtGold)
            txtGold->SetTarget(gold);
    } else {
        // `txtGold` lies under the success panel, so hiding that panel hides the gold too and no
        // count is started.
        if (fail)
            fail->SetActive(true);
        if (success)
            success->SetActive(false);
    }
}

void GameOverWindow::InitMsg()
{
    if (btnNext)
        btnNext->OnClick().AddListener([this] { OnBtnNextClick(); }, this);
    if (btnRestart)
        btnRestart->OnClick().AddListener([this] { OnBtnRestartClick(); }, this);
}

void GameOverWindow::ClearMsg()
{
    if (btnNext)
        btnNext->OnClick().RemoveListener(this);
    if (btnRestart)
        btnRestart->OnClick().RemoveListener(this);
}

void GameOverWindow::OnBtnNextClick()
{
    const GameStateMgr& flow = GameStateMgr::Instance();
    // The level advances before the reset and the switch, so both already run with the next level
    // in place.
    flow.LevelUp();
    flow.ResetBattle();
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void GameOverWindow::OnBtnRestartClick()
{
    GameStateMgr::Instance().ResetBattle();
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

} // namespace game
