/*
 * Checks the game's own windows against the templates they ship with: that they open without
 * errors, show the right level, score and gold, and let go of their listeners when they close.
 * Most tests bring a window up through a state switch or EndRun, as the game does, then read its
 * controls directly or click a button found by path. Window instances outlive closing, so several
 * tests hold one reference over two openings to see what is set anew. The last test covers the
 * rating names and needs no window.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/ScoreMgr.h"
#include "game/services/Send.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/UIType.h"
#include "game/refdata/EnumText.h"
#include "game/ui/WindowInfo.h"
#include "tests/game/GameFlowFixture.h"

namespace window_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::RecordingAnalytics;
using game::GameState;
using game::LocalSave;
using testing_support::PrintTo;

struct TemplateCase {
    const char* name;
    // A function rather than a name, because the window type is a template argument and has to be
    // fixed at compile time.
    std::function<void()> open;
};

class ShippedWindow : public GameFlowFixture, public ::testing::WithParamInterface<TemplateCase> {};

// Every control a window looks up is in its template, and the template reads cleanly.
TEST_P(ShippedWindow, BuildsAndOpensWithoutAnError)
{
    // Starts before the window is opened, so that errors from reading the template are caught as
    // well as those from the frames that follow.
    LogCapture log;
    GetParam().open();
    // Frames are run because some faults show up only once the window updates or animates.
    Tick(40);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_EQ(Windows().openList.size(), 1u);
    EXPECT_TRUE(Windows().allList[Windows().openList[0]]->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShippedWindow,
    ::testing::Values(TemplateCase{"LoadingWindow", [] { Mgr().OpenWindow<game::LoadingWindow>(); }},
                      TemplateCase{"MainWindow", [] { Mgr().OpenWindow<game::MainWindow>(); }},
                      TemplateCase{"BattleWindow", [] { Mgr().OpenWindow<game::BattleWindow>(); }},
                      TemplateCase{"GameOverWindow", [] { Mgr().OpenWindow<game::GameOverWindow>(); }},
                      TemplateCase{"PauseWindow", [] { Mgr().OpenWindow<game::PauseWindow>(); }},
                      TemplateCase{"SettingWindow", [] { Mgr().OpenWindow<game::SettingWindow>(); }}),
    testing_support::CaseName<TemplateCase>);

// The four state windows must replace one another on every switch.
TEST_F(GameFlowFixture, StateWindowsHaveGroupsThatEverySwitchCloses)
{
    for (const char* name : {"LoadingWindow", "MainWindow", "BattleWindow", "GameOverWindow"}) {
        // None of the four has been opened here; GetWindow still has to return the window, so that
        // its settings can be read.
        game::BaseWindow* window = Windows().GetWindow(name);
        ASSERT_NE(window, nullptr) << name;
        // A switch closes the groups from 0 up to, but not including, kGameStateCount. A group
        // outside that range would leave the window open under the next state's window.
        EXPECT_GE(window->windowInfo().group, 0) << name;
        EXPECT_LT(window->windowInfo().group, game::kGameStateCount) << name;
    }
}

TEST_F(GameFlowFixture, TheStartButtonReportsTheRunAndEntersBattle)
{
    // Set to 7 before the click, because the report is made during the click and carries this
    // number as text.
    LocalSave::SetLogLevel(7);
    Flow().SwitchState(GameState::Main);
    auto start = Windows().FindButton("MainWindow/btnStart");
    ASSERT_TRUE(start) << start.Error();
    (*start)->Click();
    const std::vector<RecordingAnalytics::Report> expected{{RecordingAnalytics::Kind::RunStarted, "7", 0}};
    EXPECT_EQ(m_analytics->Reports(), expected);
    EXPECT_EQ(Flow().curState, GameState::Battle);
    EXPECT_EQ(runCalls, std::vector<std::string>{"StartBattle with BattleWindow"});
    // The click itself closes MainWindow, so the listener is removed while it is still being
    // called.
    EXPECT_EQ(game::MainWindow::Instance()->btnStart->OnClick().ListenerCount(), 0u) << "detached on close";
}

TEST_F(GameFlowFixture, EveryBattleOpenResetsTheBarAndShowsTheLevel)
{
    LocalSave::SetLevel(3);
    Flow().SwitchState(GameState::Battle);
    // The same instance serves both openings, so the reference stays good and old values would
    // show if opening did not reset them.
    game::BattleWindow& window = *game::BattleWindow::Instance();
    EXPECT_EQ(window.txtLevel->GetText(), "LEVEL  3");
    EXPECT_EQ(window.imgProgress->FillAmount(), 0.0f);
    window.SetValue(0.6f);
    EXPECT_FLOAT_EQ(window.imgProgress->FillAmount(), 0.6f);
    // Leaves Battle, so that the next switch is a real change of state and not the same state
    // again.
    EndRun(true, 0, 10);
    // The level is changed while the window is closed; the new text therefore has to come from
    // opening it.
    LocalSave::SetLevel(4);
    Flow().SwitchState(GameState::Battle);
    EXPECT_EQ(window.txtLevel->GetText(), "LEVEL  4");
    EXPECT_EQ(window.imgProgress->FillAmount(), 0.0f);
}

TEST_F(GameFlowFixture, TheBattleWindowShowsTheRunsScoreAndFollowsIt)
{
    game::ScoreMgr::Instance().SetScore(5);
    Flow().SwitchState(GameState::Battle);
    game::BattleWindow& window = *game::BattleWindow::Instance();
    ASSERT_TRUE(window.txtScore);
    EXPECT_EQ(window.txtScore->GetText(), "5");  // at once, before any frame
    // While the window is open the text follows the score with the next frame, not within
    // SetScore, so a tick is needed before reading it.
    game::ScoreMgr::Instance().SetScore(6);
    Tick(1);
    EXPECT_EQ(window.txtScore->GetText(), "6");
    game::ScoreMgr::Instance().SetScore(0);  // a reset clears it
    Tick(1);
    EXPECT_EQ(window.txtScore->GetText(), "0");
}

TEST_F(GameFlowFixture, AWonRunWithASmallScoreShowsTheNewGoldAtOnce)
{
    // A gain of 3 is shown straight away, while the gain of 100 in the next test is counted up.
    EndRun(true, 100, 103);
    game::GameOverWindow& window = *game::GameOverWindow::Instance();
    EXPECT_TRUE(window.success->ActiveSelf());
    EXPECT_FALSE(window.fail->ActiveSelf());
    EXPECT_EQ(window.txtGold->GetText(), "103");
    EXPECT_FALSE(window.txtGold->Counting());
}

TEST_F(GameFlowFixture, AWonRunCountsTheGoldUpFromItsValueBeforeTheRun)
{
    EndRun(true, 100, 200);
    game::AnimText& gold = *game::GameOverWindow::Instance()->txtGold;
    EXPECT_EQ(gold.GetText(), "100");
    int previous = 100;
    // The count must stay below 200 for 28 frames and be finished after the 3 ticks that follow,
    // so it ends in frame 29, 30 or 31. Equal neighbouring values are allowed, falling ones are
    // not.
    for (int frame = 0; frame < 28; ++frame) {
        m_world.Tick();
        const int value = std::stoi(gold.GetText());
        EXPECT_GE(value, previous) << frame;
        EXPECT_LT(value, 200) << frame;
        previous = value;
    }
    Tick(3);
    EXPECT_EQ(gold.GetText(), "200");
}

TEST_F(GameFlowFixture, ALostRunShowsTheRestartPanel)
{
    EndRun(false, 100, 103);
    game::GameOverWindow& window = *game::GameOverWindow::Instance();
    EXPECT_TRUE(window.fail->ActiveSelf());
    EXPECT_FALSE(window.success->ActiveSelf());
    EXPECT_TRUE(Windows().FindButton("GameOverWindow/Fail/btnRestart"));
    // The button is in the template, but its panel is hidden, and FindButton is expected to refuse
    // it.
    EXPECT_FALSE(Windows().FindButton("GameOverWindow/Success/btnNext"));
}

// Hiding the label between the two runs makes the won run's count start from its own gold before.
TEST_F(GameFlowFixture, AWinAfterALossCountsFromTheGoldBeforeTheWin)
{
    // The loss leaves the gold at 3, and the win then goes from 3 to 300. A label still holding
    // older state could start elsewhere or jump to the end, so both the first text and Counting
    // are checked.
    EndRun(false, 0, 3);
    Flow().SwitchState(GameState::Main);
    Flow().SwitchState(GameState::Battle);
    EndRun(true, 3, 300);
    game::AnimText& gold = *game::GameOverWindow::Instance()->txtGold;
    EXPECT_EQ(gold.GetText(), "3");
    EXPECT_TRUE(gold.Counting());
    // Longer than the count lasts, which the test of the count from 100 puts at 31 frames at most.
    Tick(40);
    EXPECT_EQ(gold.GetText(), "300");
}

struct ButtonCase {
    const char* name;
    // Decides which panel is shown, so it has to match the panel in `button`.
    bool won;
    const char* button;
    std::vector<std::string> calls;
};

class GameOverButtons : public GameFlowFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GameOverButtons, LeadBackToMainThroughTheRunsReset)
{
    const ButtonCase& c = GetParam();
    Flow().SwitchState(GameState::Battle);
    // Drops the note of the battle's start, so that the list compared below holds only what the
    // click caused.
    runCalls.clear();
    EndRun(c.won, 10, 20);
    auto button = Windows().FindButton(c.button);
    ASSERT_TRUE(button) << button.Error();
    (*button)->Click();
    // The order counts: after a win the level goes up first and the reset follows, while a restart
    // leaves the level alone.
    EXPECT_EQ(runCalls, c.calls);
    EXPECT_EQ(Flow().curState, GameState::Main);
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"MainWindow"});
    const game::GameOverWindow& window = *game::GameOverWindow::Instance();
    // Both buttons are checked, not just the clicked one, since a listener left behind would act a
    // second time after the next opening.
    EXPECT_EQ(window.btnNext->OnClick().ListenerCount(), 0u);
    EXPECT_EQ(window.btnRestart->OnClick().ListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverButtons,
    ::testing::Values(ButtonCase{"Next", true, "GameOverWindow/Success/btnNext", {"LevelUp", "Reset"}},
                      ButtonCase{"Restart", false, "GameOverWindow/Fail/btnRestart", {"Reset"}}),
    testing_support::CaseName<ButtonCase>);

TEST_F(GameFlowFixture, TheLoadingWindowHearsProgressOnlyWhileOpen)
{
    Flow().SwitchState(GameState::Loading);
    game::LoadingWindow& window = *game::LoadingWindow::Instance();
    game::Send::SendMsg(game::SendType::LoadingProgress, 0.25f);
    EXPECT_EQ(window.LastProgress(), 0.25f);
    Flow().SwitchState(GameState::Main);
    // Sent after the switch to Main has closed the window, so the value must stay at 0.25.
    game::Send::SendMsg(game::SendType::LoadingProgress, 0.75f);
    EXPECT_EQ(window.LastProgress(), 0.25f);
}

TEST_F(GameFlowFixture, ProgressWithoutAValueIsAnErrorLine)
{
    Flow().SwitchState(GameState::Loading);
    LogCapture log;
    // Sends an empty value list; the window has to report it instead of reading a first value that
    // is not there.
    game::Send::SendMsg(game::SendType::LoadingProgress);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadingProgress without a float progress"));
}

// The rating names read and write the values a template or a table would carry.
TEST(UIType, NamesItsThreeRatingsByValue)
{
    const struct {
        game::UIType type;
        int value;
        const char* name;
    } cases[] = {{game::UIType::Perfect, 0, "Perfect"}, {game::UIType::Great, 1, "Great"}, {game::UIType::Good, 2, "Good"}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
        EXPECT_EQ(game::EnumToText(c.type), c.name);
        EXPECT_EQ(game::EnumFromName<game::UIType>(c.name), c.type) << c.name;
    }
    // A value without a name comes out as its number, so it stays readable in text.
    EXPECT_EQ(game::EnumToText(static_cast<game::UIType>(3)), "3");
}

} // namespace
} // namespace window_test
