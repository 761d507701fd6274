/*
 * Checks what granting a run's score does to the experience, the grade, the run count and the best
 * score. GradeMgr is a singleton, so each test first makes a World with an in-memory store and
 * calls Init, and only then grants. The parameterised cases scale their scores to the first
 * grade's need instead of fixing them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/progression/GradeMgr.h"
#include "game/progression/RunRewards.h"
#include "game/progression/TaskMgr.h"
#include "game/services/LocalSave.h"

namespace game {
namespace {

struct RewardCase {
    const char* name;
    int score;
    int grade;  // after the run, starting at grade 1 with no experience
    int exp;
};

class RunRewardCases : public ::testing::TestWithParam<RewardCase> {
protected:
    RunRewardCases()
    {
        world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        GradeMgr::Instance().Init();
    }
    engine::World world;
};

TEST_P(RunRewardCases, ScoreBecomesExperienceAndCountsTheRun)
{
    // Read before the grant, because once the grade rises MaxExp may give another need.
    const int need = GradeMgr::Instance().MaxExp();
    ASSERT_GT(need, 0);
    // Integer division, written the same way in the expectations so that the rounding agrees. With
    // a need of 50, "part" grants 20 and stays at grade 1 with 20, while "exact" grants 50 and
    // reaches grade 2 with 0 left.
    RunRewards::Grant(GetParam().score * need / 100);
    EXPECT_EQ(GradeMgr::Instance().CurGrade(), GetParam().grade);
    EXPECT_EQ(GradeMgr::Instance().CurExp(), GetParam().exp * need / 100);
    EXPECT_EQ(LocalSave::GetInt(std::string_view("GameTimes"), 0), 1);
    EXPECT_EQ(LocalSave::GetInt(std::string_view("BestScore"), 0), GetParam().score * need / 100);
}

// Scores in hundredths of the first grade's need.
INSTANTIATE_TEST_SUITE_P(Scores, RunRewardCases,
                         ::testing::Values(RewardCase{"part", 40, 1, 40}, RewardCase{"exact", 100, 2, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RunRewards, AZeroScoreStillGivesOnePointAndBigScoresClimbSeveralGrades)
{
    engine::World world;
    world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    RunRewards::Grant(0);
    EXPECT_EQ(grade.CurExp(), 1);
    EXPECT_EQ(grade.CurGrade(), 1);

    const int before = grade.CurGrade();
    RunRewards::Grant(100000);  // far more than the next two grades need
    EXPECT_GT(grade.CurGrade(), before + 1);
    // The remainder has to be below the new grade's need, so the climb may not stop while a full
    // grade is still covered.
    EXPECT_LT(grade.CurExp(), grade.MaxExp());
    // The run with a score of zero counts as well.
    EXPECT_EQ(LocalSave::GetInt(std::string_view("GameTimes"), 0), 2);
}

} // namespace
} // namespace game
