/*
 * Checks how the game flow moves between its states: which windows a switch closes and opens, when
 * the run is started or reset, and how a scene load passes through Loading. The tests drive
 * SwitchState or LoadScene and then read the open list, the current and previous state, and the
 * run calls that the fixture's hooks have noted. Faulty input, such as the same state twice, an
 * unknown state or a run without hooks, is expected to give an error line and leave a defined set
 * of windows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/CoDelegator.h"
#include "game/core/LoadSceneMgr.h"
#include "game/services/Send.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "tests/game/GameFlowFixture.h"

namespace window_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::GameState;
using testing_support::PrintTo;

struct SwitchCase {
    const char* name;
    GameState from;
    GameState to;
    // Leaves out ProbeA, which the test adds in front itself.
    std::vector<std::string> open;  // after the switch, in order
};

class SwitchState : public GameFlowFixture, public ::testing::WithParamInterface<SwitchCase> {};

// A window of a group outside 0 to 4 outlives every switch; one of group 4 does not.
TEST_P(SwitchState, ClosesGroupsZeroToFourAndOpensTheWindowOfTheState)
{
    const SwitchCase& c = GetParam();
    WriteWindow("ProbeA", R"({"group": 7})");
    WriteWindow("ProbeB", R"({"group": 4})");
    // The first switch puts the window of `from` on the open list, so the second one has something
    // to close besides the probes.
    Flow().SwitchState(c.from);
    Windows().OpenWindow<ProbeA>();
    Windows().OpenWindow<ProbeB>();
    Flow().SwitchState(c.to);
    // ProbeA was opened before the second switch, so it comes first. For MainToBattle, MainWindow
    // and ProbeB go and the list reads ProbeA, BattleWindow.
    std::vector<std::string> expected{"ProbeA"};
    expected.insert(expected.end(), c.open.begin(), c.open.end());
    EXPECT_EQ(Windows().openList, expected);
    EXPECT_EQ(Flow().curState, c.to);
    EXPECT_EQ(Flow().preState, c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchState,
    ::testing::Values(SwitchCase{"NoneToLoading", GameState::None, GameState::Loading, {"LoadingWindow"}},
                      SwitchCase{"LoadingToMain", GameState::Loading, GameState::Main, {"MainWindow"}},
                      SwitchCase{"MainToBattle", GameState::Main, GameState::Battle, {"BattleWindow"}},
                      SwitchCase{"BattleToGameOver", GameState::Battle, GameState::GameOver, {"GameOverWindow"}},
                      SwitchCase{"GameOverToMain", GameState::GameOver, GameState::Main, {"MainWindow"}},
                      SwitchCase{"MainToNone", GameState::Main, GameState::None, {}}),
    testing_support::CaseName<SwitchCase>);

TEST_F(GameFlowFixture, EnteringBattleOpensItsWindowBeforeTheRunStarts)
{
    Flow().SwitchState(GameState::Main);
    Flow().SwitchState(GameState::Battle);
    // The hook notes the open windows at the moment it is called, so this one string shows both
    // that BattleWindow was already open and that MainWindow was already closed.
    EXPECT_EQ(runCalls, std::vector<std::string>{"StartBattle with BattleWindow"});
    EXPECT_FALSE(game::MainWindow::Instance()->hasOpen);
}

// Content that cannot make a run (no finish line, a row that meets nothing) would leave a run
// that never ends: what was built of it is reset, and the game is back on the main menu.
TEST_F(GameFlowFixture, ARunThatCannotStartIsResetAndTheMainMenuComesBack)
{
    Flow().SwitchState(GameState::Main);
    // The hook reads this flag when it is called, so it can still be changed after SetUp has
    // installed the hooks.
    runCanStart = false;
    Flow().SwitchState(GameState::Battle);
    // The failed start is followed by one reset, all inside the single SwitchState call; no frame
    // has to pass before the main menu is back.
    EXPECT_EQ(runCalls, (std::vector<std::string>{"StartBattle with BattleWindow", "Reset"}));
    EXPECT_EQ(Flow().curState, GameState::Main);
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"MainWindow"});
}

TEST_F(GameFlowFixture, TheSameStateAgainIsAnErrorAndStillSwitches)
{
    Flow().SwitchState(GameState::Battle);
    // A fill of 0.5 is the trace that only a fresh opening wipes out, which the check for 0 below
    // relies on.
    game::BattleWindow::Instance()->SetValue(0.5f);
    LogCapture log;
    Flow().SwitchState(GameState::Battle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(runCalls.size(), 2u) << "the run is started again";
    EXPECT_EQ(game::BattleWindow::Instance()->imgProgress->FillAmount(), 0.0f) << "closed and opened again";
    EXPECT_EQ(Flow().preState, GameState::Battle);
}

TEST_F(GameFlowFixture, AValueOutsideTheStatesClosesTheWindowsAndOpensNothing)
{
    Flow().SwitchState(GameState::Main);
    LogCapture log;
    // The old windows are closed although the new state is unknown, so the open list ends up empty
    // instead of keeping MainWindow.
    Flow().SwitchState(static_cast<GameState>(9));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Undefined:9"));
    EXPECT_TRUE(Windows().openList.empty());
}

TEST_F(GameFlowFixture, AnUnwiredRunIsAnErrorLineNotACrash)
{
    // Empty hooks replace the ones from SetUp. Unlike a start that returns false, a missing start
    // does not lead back to the main menu: BattleWindow stays open.
    Flow().SetRunHooks({});
    LogCapture log;
    Flow().SwitchState(GameState::Battle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The run's StartBattle is not wired to the game flow"));
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"BattleWindow"});
}

// Notes every LoadingProgress it receives, with the frame.
struct ProgressLog {
    // Throws if the message has no value or one that is not a float, so a malformed report fails
    // the test.
    void On(const game::Objs& objs) { values.push_back(std::any_cast<float>(objs.at(0))); }
    std::vector<float> values;
};

TEST_F(GameFlowFixture, ALoadAtOnceShowsLoadingThenEntersTheNextState)
{
    m_world.Scenes().Register("Arena", {[] { engine::GameObject::Create("Scenery"); }});
    Flow().SwitchState(GameState::Main);
    // With true as the last argument the whole load happens inside this call, so the scenery and
    // the final state can be checked without a frame. The state before is Loading although the
    // game started from Main and ends there.
    game::LoadSceneMgr::Instance().LoadScene("Arena", GameState::Main, true);
    EXPECT_NE(m_world.Find("Scenery"), nullptr);
    EXPECT_EQ(Flow().curState, GameState::Main);
    EXPECT_EQ(Flow().preState, GameState::Loading);
    m_world.Tick();
    ASSERT_NE(game::MainWindow::Instance(), nullptr) << "the windows outlive the scene";
    EXPECT_TRUE(game::MainWindow::Instance()->hasOpen);
}

TEST_F(GameFlowFixture, AnAsyncLoadReportsOnceAFrameBelowOneThenSwitches)
{
    ProgressLog progress;
    // Registered before the load, because the first report is sent from within LoadScene.
    game::Send::RegisterMsg(game::SendType::LoadingProgress, game::BroadcastCallBack::Bind<&ProgressLog::On>(&progress));
    m_world.Scenes().Register("Arena", {[] {}, [] {}, [] { engine::GameObject::Create("Scenery"); }});
    // The routine runner lives on the start-up object, which outlives scene loads.
    engine::GameObject& runner = engine::GameObject::Create("Launch");
    runner.AddComponent<game::CoDelegator>();
    engine::DontDestroyOnLoad(runner);
    Flow().SwitchState(GameState::Main);
    game::LoadSceneMgr::Instance().LoadScene("Arena", GameState::Battle, false);
    EXPECT_EQ(Flow().curState, GameState::Loading);
    EXPECT_EQ(progress.values.size(), 1u) << "the first report comes in the frame the load begins";
    int frames = 0;
    // The limit of 20 frames turns a load that never ends into a failed check instead of a test
    // that hangs.
    while (Flow().curState == GameState::Loading && frames < 20) {
        const std::size_t before = progress.values.size();
        m_world.Tick();
        ++frames;
        EXPECT_LE(progress.values.size(), before + 1) << "at most one report a frame";
    }
    EXPECT_EQ(Flow().curState, GameState::Battle);
    EXPECT_NE(m_world.Find("Scenery"), nullptr);
    ASSERT_GE(progress.values.size(), 2u);
    // Reports may repeat a value but never fall back, and 1 itself is not sent: the end of the
    // load shows as the switch to Battle instead.
    for (std::size_t i = 0; i < progress.values.size(); ++i) {
        EXPECT_LT(progress.values[i], 1.0f) << i;
        if (i > 0) {
            EXPECT_GE(progress.values[i], progress.values[i - 1]) << i;
        }
    }
    // The window is closed by now but keeps the last value it heard, so it can be compared with
    // the last report.
    EXPECT_EQ(game::LoadingWindow::Instance()->LastProgress(), progress.values.back()) << "heard while open";
    game::Send::UnregisterMsg(game::SendType::LoadingProgress, game::BroadcastCallBack::Bind<&ProgressLog::On>(&progress));
}

TEST_F(GameFlowFixture, AnAsyncLoadThatIsAlreadyDoneSendsNoProgress)
{
    ProgressLog progress;
    game::Send::RegisterMsg(game::SendType::LoadingProgress, game::BroadcastCallBack::Bind<&ProgressLog::On>(&progress));
    LogCapture log;
    // An unknown scene gives an operation that is done from the start (with the engine's error line).
    game::LoadSceneMgr::Instance().LoadScene("Nowhere", GameState::Main, false);
    EXPECT_TRUE(progress.values.empty());
    // Both states are already final without a frame having run, although the load was asked for as
    // an async one.
    EXPECT_EQ(Flow().curState, GameState::Main);
    EXPECT_EQ(Flow().preState, GameState::Loading);
    // The callback holds the address of the local `progress`, so it has to be unregistered before
    // that object goes away.
    game::Send::UnregisterMsg(game::SendType::LoadingProgress, game::BroadcastCallBack::Bind<&ProgressLog::On>(&progress));
}

} // namespace
} // namespace window_test
