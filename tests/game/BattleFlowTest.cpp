/*
 * Plays runs through the game's shared managers and checks how they end, what they pay and which
 * level comes next. A stop or a crash only starts a delay; when it runs out the game is over, and
 * the score is added to the gold and saved. A reset calls off a pending end, clears the score and
 * places a level again. The level counters live in the local save, so tests that need other values
 * write them before the level manager reads them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"
#include "tests/TestSupport.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using engine::RecordingAnalytics;
using testing_run::RunFixture;
using testing_support::CaseName;
using testing_support::PrintTo;

class BattleFlow : public RunFixture {};

// One ending with the gold and score before it. Both kinds of ending add to the gold; only the
// stop multiplies the score first.
struct PayCase {
    const char* name;
    bool win;
    int score;
    int gold;
    int paid;  // gold after the run
};

class PayOut : public RunFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayOut, TheScoreIsPaidAsGoldWonOrLost)
{
    const PayCase& c = GetParam();
    StartRun();
    CurrencyMgr::Instance().SetGold(c.gold);
    ScoreMgr::Instance().SetScore(c.score);
    if (c.win)
        PlayerCtrl::Instance().SwitchState(PlayerMode::stop);  // no gate: x 0.9
    else
        Touch(Proxy(), Thing("Wall", "obstacle"));
    // The two waits bracket the delay: a win ends between 0.9 and 1.1 seconds, a loss between 1.9
    // and 2.1.
    Seconds(c.win ? 0.9 : 1.9);
    EXPECT_EQ(m_gameOverSwitches, 0);
    Seconds(0.2);
    EXPECT_EQ(m_gameOverSwitches, 1);
    BattleCtrl& battle = BattleCtrl::Instance();
    EXPECT_EQ(battle.battleSuccess, c.win);
    EXPECT_FALSE(battle.battleStart);
    // The gold from before the payment stays readable next to the new total.
    EXPECT_EQ(battle.preGold, c.gold);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.paid);
    EXPECT_EQ(LocalSave::Gold(), c.paid);
}

// The product 6.3 is paid as 6, giving 106. A loss pays its score unchanged, 100 + 3.
INSTANTIATE_TEST_SUITE_P(Outcomes, PayOut,
                         ::testing::Values(PayCase{"Won", true, 7, 100, 106},  // 7 x 0.9 = 6.3
                                           PayCase{"Lost", false, 3, 100, 103}),
                         CaseName<PayCase>);

TEST_F(BattleFlow, ARunEndsAndPaysExactlyOnce)
{
    StartRun();
    ScoreMgr::Instance().SetScore(10);
    BattleCtrl& battle = BattleCtrl::Instance();
    // Calling the end directly skips both the delay and the 0.9, so the full 10 is paid. The first
    // call decides; if the later ones paid as well, the gold would be 20 or 30.
    battle.GameOver(true);
    battle.GameOver(false);
    battle.GameOver(true);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    EXPECT_TRUE(battle.battleSuccess);
    EXPECT_EQ(m_gameOverSwitches, 1);
}

TEST_F(BattleFlow, AStopAfterACrashDoesNotEndTheRunTwice)
{
    StartRun();
    ScoreMgr::Instance().SetScore(10);
    PlayerProxy& proxy = Proxy();
    proxy.TryAdd();
    Touch(proxy, Thing("Wall", "obstacle"));
    proxy.TryDecrease();  // the crashed row still leaves a gate: it stops too
    // Three seconds outlast both delays, so a second ending would show up here. The crash began
    // earlier, but the stop has the shorter delay and runs out first, paying 10 x 0.9 = 9.
    Seconds(3);
    EXPECT_EQ(m_gameOverSwitches, 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 9);  // the stop came first and decided
    EXPECT_TRUE(BattleCtrl::Instance().battleSuccess);
}

TEST_F(BattleFlow, ASecondStopDoesNotMultiplyTheScoreAgain)
{
    StartRun();
    ScoreMgr::Instance().SetScore(10);
    // The first call multiplies the score and also starts the delayed end, which is why the run is
    // over below without any change of player mode. A second multiplication would give 8.1 and pay
    // 8.
    ScoreMgr::Instance().ScorePlus(0.9f);
    ScoreMgr::Instance().ScorePlus(0.9f);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 9);
    Seconds(2);
    EXPECT_EQ(m_gameOverSwitches, 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 9);
}

struct PendingCase {
    const char* name;
    bool win;
};

class ResetWhilePending : public RunFixture, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(ResetWhilePending, CallsOffTheGameOverSoNothingIsPaidAfterwards)
{
    StartRun();
    ScoreMgr::Instance().SetScore(5);
    if (GetParam().win)
        PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
    else
        Touch(Proxy(), Thing("Wall", "obstacle"));
    // Half a second is shorter than either delay, so the end is still pending when the reset
    // comes.
    Seconds(0.5);
    BattleCtrl::Instance().Reset();
    EXPECT_FALSE(ScoreMgr::Instance().DelayPending());
    // Long enough for either delay to have run out, had the reset left it in place.
    Seconds(3);
    EXPECT_EQ(m_gameOverSwitches, 0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 0);

    // The next run ends and pays as usual.
    BattleCtrl::Instance().StartBattle();
    ScoreMgr::Instance().SetScore(2);
    PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
    Seconds(1.1);
    EXPECT_EQ(m_gameOverSwitches, 1);
    // The product 1.8 is paid as 1: the fraction is dropped, not rounded. Nothing from the run
    // that was called off is added.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1);  // 2 x 0.9
}

INSTANTIATE_TEST_SUITE_P(Endings, ResetWhilePending,
                         ::testing::Values(PendingCase{"Win", true}, PendingCase{"Loss", false}),
                         CaseName<PendingCase>);

TEST_F(BattleFlow, ResetPostsTotalResetBeforeTheLevelIsReplacedAndTheScoreCleared)
{
    StartRun();
    ScoreMgr::Instance().SetScore(4);
    // Notes the level and the score at the moment the message arrives. The starting values, null
    // and -1, differ from what is expected, so a message that never comes fails the test.
    struct Probe {
        engine::GameObject* level = nullptr;
        int score = -1;
        void OnReset(const Objs&)
        {
            level = LevelCtrl::Instance().levelGo.Get();
            score = ScoreMgr::Instance().Score();
        }
    } probe;
    // Kept only to compare addresses; after the reset it must not be read through, as another
    // level has taken its place.
    engine::GameObject* before = LevelCtrl::Instance().levelGo.Get();
    Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&Probe::OnReset>(&probe));
    BattleCtrl::Instance().Reset();
    // The probe lives on this function's stack, so its callback has to be taken away before the
    // function returns.
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&Probe::OnReset>(&probe));
    EXPECT_EQ(probe.level, before);
    EXPECT_EQ(probe.score, 4);
    EXPECT_NE(LevelCtrl::Instance().levelGo.Get(), before);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 0);
}

TEST_F(BattleFlow, AFirstStartPlacesLevelOne)
{
    Boot();
    engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level1");
    const engine::Vector3 at = level->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.y, -0.5f);
    EXPECT_EQ(LevelCtrl::Instance().Level(), 1);
    // With nothing stored, both counters start at 1.
    EXPECT_EQ(LevelCtrl::Instance().LogLevel(), 1);
}

TEST_F(BattleFlow, LevelsCycleOneToFiveWhileTheLogLevelKeepsRising)
{
    Boot();
    LevelCtrl& levels = LevelCtrl::Instance();
    std::vector<std::string> placed;
    for (int i = 0; i < 6; ++i) {
        // Raising the level only moves the counters on; the reset that follows places the new
        // level. Starting from 1, the fifth step wraps from 5 back to 1, while the log level goes
        // from 1 to 7 without wrapping.
        levels.LevelUp();
        BattleCtrl::Instance().Reset();
        placed.push_back(levels.levelGo->Name());
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"Level2", "Level3", "Level4", "Level5", "Level1", "Level2"}));
    EXPECT_EQ(levels.LogLevel(), 7);
    EXPECT_EQ(LocalSave::GetInt("LogLevel", 0), 7);
    EXPECT_EQ(LocalSave::GetInt("level", 0), 2);
    // The reports carry the log level and not the level placed, so they go on to 6 and 7 although
    // there are only five levels.
    std::vector<int> reported;
    for (const auto& report : m_analytics->Reports())
        if (report.kind == RecordingAnalytics::Kind::LevelCompleted)
            reported.push_back(report.number);
    EXPECT_EQ(reported, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(BattleFlow, TheStoredCountersAreReadAtStartUp)
{
    // Both values must be in the save before the boot, which reads them.
    LocalSave::SetInt("level", 4);
    LocalSave::SetInt("LogLevel", 9);
    Boot();
    EXPECT_EQ(LevelCtrl::Instance().levelGo->Name(), "Level4");
    EXPECT_EQ(LevelCtrl::Instance().LogLevel(), 9);
}

TEST_F(BattleFlow, AMissingLevelTemplateIsAnErrorLineAndNoLevel)
{
    LocalSave::SetInt("level", 3);
    // Level 3 is within the valid range, so it is not replaced by the first level; only its
    // template is gone.
    std::filesystem::remove(m_folder.Path() / "Prefab/Level/Level3.json");
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(LevelCtrl::Instance().levelGo.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A stored level that no template has (an edited save, or one from a game with more levels)
// starts again at the first, with a warning, instead of a run without a level.
TEST_F(BattleFlow, AStoredLevelOutsideTheLevelsComesBackToTheFirst)
{
    // The values just outside the range on both sides, a negative one and the largest int.
    for (const int stored : {0, -4, 6, 2147483647}) {
        LocalSave::SetInt("level", stored);
        engine::LogCapture log;
        LevelCtrl::Instance().Init();
        // The corrected level is written back to the save, so the bad value does not return at the
        // next start.
        EXPECT_EQ(LocalSave::GetInt("level", 0), 1) << stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not one of the levels 1 to 5")) << stored;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << stored;
        ASSERT_NE(LevelCtrl::Instance().levelGo.Get(), nullptr);
        EXPECT_NE(LevelCtrl::Instance().levelGo->Name().find("Level1"), std::string::npos);
    }
}

} // namespace
} // namespace game
