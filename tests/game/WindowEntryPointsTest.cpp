/*
 * Clicks the buttons of the main menu and the battle window by path and checks what follows: which
 * window opens, whether game time and music stand still, which settings and marks change. A
 * typical test seeds its data through the fixture, starts the managers, switches the game state to
 * bring up that state's window, then clicks and ticks frames. Clicks and checks share no objects:
 * time is read from the current World, and windows and settings from their singletons. The last
 * tests destroy a probe window directly and read the steps it recorded.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/CoDelegator.h"
#include "game/services/SettingsMgr.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "tests/game/ProgressionWindowFixture.h"

namespace window_test {
namespace {

using game::GameState;
using testing_support::PrintTo;

float TimeScale()
{
    return engine::World::Current().GetTime().TimeScale();
}

// The state is used twice: the test switches to it before the click and expects to find it
// unchanged afterwards. The last field is the name expected at the end of the open list.
struct EntryCase {
    const char* name;
    GameState state;
    const char* button;
    const char* opens;
};

class EntryButtons : public ProgressionWindowFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryButtons, OpenTheirWindowOverTheStateWindow)
{
    const EntryCase& c = GetParam();
    AddFreeItems(3);
    AddDays(7);
    StartManagers();
    Flow().SwitchState(c.state);
    // Capturing starts after the state switch, so start-up messages don't count; the two log
    // checks below see just what the click and the following frames wrote.
    engine::LogCapture log;
    ASSERT_TRUE(ClickPath(c.button));
    Tick(30);
    // Two entries are the state's own window and the one just opened. This has to be an assertion,
    // because the next line reads the back of the list.
    ASSERT_EQ(Windows().openList.size(), 2u);
    EXPECT_EQ(Windows().openList.back(), c.opens);
    // The window's template reads cleanly and has every control the window looks up.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(Flow().curState, c.state) << "opening a window is no state switch";
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryButtons,
                         ::testing::Values(EntryCase{"Shop", GameState::Main, "MainWindow/btnShop", "ShopWindow"},
                                           EntryCase{"Sign", GameState::Main, "MainWindow/btnSign", "SignWindow"},
                                           EntryCase{"Setting", GameState::Main, "MainWindow/btnSetting", "SettingWindow"},
                                           EntryCase{"Pause", GameState::Battle, "BattleWindow/btnPause", "PauseWindow"}),
                         testing_support::CaseName<EntryCase>);

// How the pause window is left, and what the run's bookkeeping sees.
struct PauseCase {
    const char* name;
    const char* leaveBy;  // a button path
    int ticksAfter;       // frames until the game runs again
    GameState state;
    // The hook calls expected in exactly this order; empty when leaving the pause must not touch
    // the run.
    std::vector<std::string> runCalls;
    bool gameOverStillComes;
};

class PauseWindowControls : public ProgressionWindowFixture, public ::testing::WithParamInterface<PauseCase> {
protected:
    // The two delayed game-over routines of the run: after a crash (2 s) and after the bonus (1 s).
    engine::Routine DelayedGameOver(float seconds, std::string what)
    {
        // The text is a by-value parameter, so it lives in the coroutine's frame across this wait;
        // a reference to the caller's temporary would dangle by the time it is pushed.
        co_await engine::WaitForSeconds{seconds};
        gameOvers.push_back(what);
    }
    std::vector<std::string> gameOvers;
};

TEST_P(PauseWindowControls, HoldTheGameStillAndLeaveAsAsked)
{
    const PauseCase& c = GetParam();
    StartManagers();
    // Starts from the hooks already installed and replaces just one, so the others, such as the
    // one that records Reset, keep working.
    game::RunHooks hooks = Flow().Hooks();
    engine::RoutineHandle crash;
    engine::RoutineHandle bonus;
    // The handles are captured by reference because they are still empty here; the routines they
    // stand for are started further down, after the switch to battle.
    hooks.stopPendingGameOver = [&] {
        runCalls.push_back("StopPendingGameOver");
        game::CoDelegator::StopCoroutineEx(crash);
        game::CoDelegator::StopCoroutineEx(bonus);
    };
    Flow().SetRunHooks(hooks);
    auto& audio = engine::World::Current().Services().Provide<engine::AudioDevice>(
        std::make_unique<engine::NullAudioDevice>());
    Flow().SwitchState(GameState::Battle);
    // Drops whatever was recorded up to here, so the comparison below covers just the calls made
    // from the pause onwards.
    runCalls.clear();
    crash = game::CoDelegator::Coroutine(DelayedGameOver(2.0f, "crash"));
    bonus = game::CoDelegator::Coroutine(DelayedGameOver(1.0f, "bonus"));

    ASSERT_TRUE(ClickPath("BattleWindow/btnPause"));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(audio.MusicPaused());
    // Taken after the pause has begun. Exact equality is right for the later comparison: with a
    // time scale of 0 each frame adds nothing, so no rounding can creep in.
    const double gameTime = engine::World::Current().GetTime().GameTime();
    Tick(300);  // five seconds of real time: nothing of the run moves
    EXPECT_EQ(engine::World::Current().GetTime().GameTime(), gameTime);
    EXPECT_TRUE(gameOvers.empty());
    EXPECT_EQ(TimeScale(), 0.0f);

    ASSERT_TRUE(ClickPath(c.leaveBy));
    // With 0 ticks the checks below run in the same frame as the click, which proves that time
    // resumes at once and not a frame later.
    Tick(c.ticksAfter);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(audio.MusicPaused());
    EXPECT_EQ(Flow().curState, c.state);
    EXPECT_EQ(runCalls, c.runCalls);
    // 180 frames are three seconds, longer than both delays (1 s and 2 s). Routines that survived
    // have therefore both finished, and the count is 2 or 0, never 1.
    Tick(180);
    EXPECT_EQ(gameOvers.size(), c.gameOverStillComes ? 2u : 0u);
    // Checked this late because a close animation may still be running right after the click.
    EXPECT_FALSE(game::PauseWindow::Instance()->hasOpen);
    EXPECT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseWindowControls,
    ::testing::Values(PauseCase{"Resume", "PauseWindow/panel/btnResume", 0, GameState::Battle, {}, true},
                      // The close animation runs in real time; the game goes on when the close starts.
                      PauseCase{"TapOutside", "PauseWindow/EmptyClose", 1, GameState::Battle, {}, true},
                      PauseCase{"MainMenu", "PauseWindow/panel/btnMenu", 0, GameState::Main,
                                {"StopPendingGameOver", "Reset"}, false}),
    testing_support::CaseName<PauseCase>);

TEST_F(ProgressionWindowFixture, PauseWindowPausesAgainAtEachOpening)
{
    StartManagers();
    Flow().SwitchState(GameState::Battle);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ClickPath("BattleWindow/btnPause"));
        EXPECT_EQ(TimeScale(), 0.0f);
        ASSERT_TRUE(ClickPath("PauseWindow/panel/btnResume"));
        EXPECT_EQ(TimeScale(), 1.0f);
        // Half a second lets the close finish before the next round clicks the pause button again.
        Tick(30);
    }
    // Building the window (hidden, closed) holds nothing still.
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ProgressionWindowFixture, AbandoningARunWithoutTheStopHookStillResetsIt)
{
    game::RunHooks hooks = Flow().Hooks();
    // An empty hook must be reported and skipped: the checks below want an error line and then the
    // reset all the same, with no other call recorded.
    hooks.stopPendingGameOver = nullptr;
    Flow().SetRunHooks(hooks);
    engine::LogCapture log;
    Flow().AbandonRun();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The run's StopPendingGameOver is not wired to the game flow"));
    EXPECT_EQ(runCalls, std::vector<std::string>{"Reset"});
}

// The values are those expected after one click. Both switches start on, so each row has exactly
// one of them off, with its label to match.
struct EntrySwitchCase {
    const char* name;
    const char* button;
    bool music;
    bool vibration;
    const char* musicLabel;
    const char* vibrationLabel;
};

class SettingSwitches : public ProgressionWindowFixture, public ::testing::WithParamInterface<EntrySwitchCase> {};

TEST_P(SettingSwitches, ToggleTheStoredSwitchAndShowIt)
{
    const EntrySwitchCase& c = GetParam();
    Flow().SwitchState(GameState::Main);
    ASSERT_TRUE(ClickPath("MainWindow/btnSetting"));
    ASSERT_TRUE(ClickPath(c.button));
    game::SettingsMgr& settings = game::SettingsMgr::Instance();
    EXPECT_EQ(settings.OpenMusic(), c.music);
    EXPECT_EQ(settings.OpenVirate(), c.vibration);
    // Looks the label up by path at each call, so the same lambda reads the text before and after
    // the second click.
    auto label = [](const char* path) {
        return game::SettingWindow::Instance()->GetTransform().Find(path)->GetGameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label("panel/btnMusic/txtState"), c.musicLabel);
    EXPECT_EQ(label("panel/btnVibration/txtState"), c.vibrationLabel);
    // A second click puts it back.
    ASSERT_TRUE(ClickPath(c.button));
    // Both switches are checked whichever was clicked, so a click that also flipped its neighbour
    // would show up.
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVirate());
    EXPECT_EQ(label("panel/btnMusic/txtState"), "ON");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingSwitches,
    ::testing::Values(EntrySwitchCase{"Music", "SettingWindow/panel/btnMusic", false, true, "OFF", "ON"},
                      EntrySwitchCase{"Vibration", "SettingWindow/panel/btnVibration", true, false, "ON", "OFF"}),
    testing_support::CaseName<EntrySwitchCase>);

struct MarkCase {
    const char* name;
    int signDay;
    // Days between the last collection and today: 0 is today, 1 is yesterday. The rows with no day
    // signed pass -1.
    int daysAgo;
    bool managersStarted;
    bool mark;
};

class SignMark : public ProgressionWindowFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SignMark, ShowsWhileADayCanBeCollected)
{
    const MarkCase& c = GetParam();
    AddDays(7);
    SetSignedDays(c.signDay, c.daysAgo);
    // Without the managers the mark must stay off even for data that would show it: FirstStart and
    // BeforeStartUp use the same 0 and -1 and differ just in this step.
    if (c.managersStarted)
        StartManagers();
    Flow().SwitchState(GameState::Main);
    // Read with no frame ticked in between, so the mark has to be right as soon as the main window
    // is up.
    EXPECT_EQ(game::MainWindow::Instance()->imgSignMark->ActiveSelf(), c.mark);
}

// The calendar has seven days. Three signed and the last one yesterday leaves a day to collect;
// three signed with the last one today does not, and neither does seven signed, since no day is
// left.
INSTANTIATE_TEST_SUITE_P(Cases, SignMark,
                         ::testing::Values(MarkCase{"FirstStart", 0, -1, true, true},
                                           MarkCase{"NewDay", 3, 1, true, true},
                                           MarkCase{"SignedToday", 3, 0, true, false},
                                           MarkCase{"CalendarFull", 7, 1, true, false},
                                           MarkCase{"BeforeStartUp", 0, -1, false, false}),
                         testing_support::CaseName<MarkCase>);

TEST_F(ProgressionWindowFixture, SignMarkGoesWithTheCollectionAndComesBackTheNextDay)
{
    AddDays(7);
    // One day signed, and that yesterday, makes a further day collectable: the entry clicked below
    // as #2.
    SetSignedDays(1, 1);
    StartManagers();
    Flow().SwitchState(GameState::Main);
    const auto mark = [] { return game::MainWindow::Instance()->imgSignMark->ActiveSelf(); };
    // The mark must be up first, or its absence after the collection would prove nothing.
    ASSERT_TRUE(mark());
    ASSERT_TRUE(ClickPath("MainWindow/btnSign"));
    ASSERT_TRUE(ClickPath("SignWindow/panelDay/#2/btnCanGet"));
    Tick(1);
    EXPECT_FALSE(mark());
    ASSERT_TRUE(ClickPath("SignWindow/btnClose"));
    // The date moves on while the main menu is up: the mark comes back within a check interval.
    SetToday(kToday.AddDays(1));
    // Converts the interval from seconds to frames at 60 a second. The cast cuts off a fraction,
    // and the two extra frames make up for it: an interval of 0.5 s would give 32 frames.
    Tick(static_cast<int>(game::MainWindow::kMarkCheckInterval * 60) + 2);
    EXPECT_TRUE(mark());
}

// A window that ends while open (its World ends, or its object is destroyed) must not leave its
// handlers on the process-wide bus.
TEST_F(WindowFixture, AWindowDestroyedWhileOpenDetachesItsHandlers)
{
    WriteWindow("ProbeA", R"({"windowType": "Normal"})");
    game::WindowMgr::Instance().OpenWindow<ProbeA>();
    Steps().clear();
    engine::Destroy(ProbeA::Instance()->GetGameObject());
    Tick(1);
    // Destruction detaches the handlers but runs neither of the closing steps, OnPreClose and
    // OnClose.
    EXPECT_EQ(Steps(), std::vector<std::string>{"ProbeA.ClearMsg"});
}

TEST_F(WindowFixture, AWindowDestroyedClosedDetachesNothingTwice)
{
    WriteWindow("ProbeA", R"({"windowType": "Normal"})");
    game::WindowMgr::Instance().OpenWindow<ProbeA>();
    game::WindowMgr::Instance().CloseWindow<ProbeA>();
    // The close has already recorded its own ClearMsg; clearing the list here means a second one,
    // caused by the destruction, would be seen.
    Steps().clear();
    engine::Destroy(ProbeA::Instance()->GetGameObject());
    Tick(1);
    EXPECT_TRUE(Steps().empty());
}

} // namespace
} // namespace window_test
