/*
 * Checks how TaskMgr turns stored counters into finished tasks, and how the shop follows. A test
 * fills the task table and the store first, then calls StartManagers, which builds the task list
 * and may already complete tasks; later changes come through TaskValueChange or ReportRunEnd.
 * Results are read from the task list, from the store and from the posted messages, which
 * m_messages records as lines of text. Relaunch stands for a new start of the game over the same
 * saved data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"
#include "tests/game/ProgressionWorld.h"

namespace game {
namespace {

using testing_progression::ProgressionWorld;
using Lines = std::vector<std::string>;

struct TaskRow {
    int id;
    TaskType type;
    int condition;
};

struct CounterChange {
    TaskType type;
    int value;
};

// Tasks, a counter already stored before the launch, one change after it, and what follows.
struct CompletionCase {
    const char* label;
    // The lists of states and values below run parallel to this one, by index.
    std::vector<TaskRow> tasks;
    // Empty means that the counter has no stored value and reads as 0.
    std::optional<CounterChange> storedBefore;
    std::optional<CounterChange> change;
    std::vector<TaskState> states;
    std::vector<int> values;
    Lines posts;  // TaskComplete posts, in order, over launch and change
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the bytes of the struct.
void PrintTo(const CompletionCase& c, std::ostream* os)
{
    *os << c.label;
}

class TaskCompletion : public ProgressionWorld, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(TaskCompletion, CompletesAtTheConditionAndReportsOnce)
{
    const CompletionCase& c = GetParam();
    for (const TaskRow& row : c.tasks)
        AddTask(row.id, row.type, row.condition);
    // Has to be stored before StartManagers, because the case is about a counter that is at its
    // target when the list is built.
    if (c.storedBefore)
        LocalSave::SetTaskValue(EnumToText(c.storedBefore->type), c.storedBefore->value);
    StartManagers();
    if (c.change)
        TaskMgr::Instance().TaskValueChange(c.change->type, c.change->value);

    const auto& list = TaskMgr::Instance().TaskInfoList();
    // Guards the indexing below, which takes list entry i to be row i of the case.
    ASSERT_EQ(list.size(), c.tasks.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("task " + std::to_string(c.tasks[i].id));
        EXPECT_EQ(list[i]->taskState, c.states[i]);
        EXPECT_EQ(list[i]->CurValue(), c.values[i]);
        // The saved flag has to agree with the state in memory, since a later launch relies on it.
        EXPECT_EQ(LocalSave::TaskComplete(c.tasks[i].id), c.states[i] == TaskState::Complete);
    }
    // A change also posts TaskValueChange, so those lines are filtered out before the comparison.
    Lines completions;
    for (const std::string& line : m_messages.lines)
        if (line.starts_with("TaskComplete"))
            completions.push_back(line);
    EXPECT_EQ(completions, c.posts);
}

// A task completes once its counter is at or above the condition: 2 of 3 stays Doing, 3 and 9
// complete. Tasks of one kind read the same counter, so a value of 5 finishes the task that wants
// 3 and leaves the one that wants 7. A condition of 0 is met by a counter nobody has moved, so
// that task completes during the launch with no change at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskCompletion,
    ::testing::Values(
        CompletionCase{"SignInDayReachesThree", {{1, TaskType::SignInDay, 3}}, {}, CounterChange{TaskType::SignInDay, 3},
                       {TaskState::Complete}, {3}, {"TaskComplete 1"}},
        CompletionCase{"OneShortOfTheTarget", {{1, TaskType::SignInDay, 3}}, {}, CounterChange{TaskType::SignInDay, 2},
                       {TaskState::Doing}, {2}, {}},
        CompletionCase{"PastTheTarget", {{1, TaskType::SignInDay, 3}}, {}, CounterChange{TaskType::SignInDay, 9},
                       {TaskState::Complete}, {9}, {"TaskComplete 1"}},
        CompletionCase{"TwoTasksShareOneCounter",
                       {{1, TaskType::SignInDay, 3}, {2, TaskType::SignInDay, 7}},
                       {},
                       CounterChange{TaskType::SignInDay, 5},
                       {TaskState::Complete, TaskState::Doing},
                       {5, 5},
                       {"TaskComplete 1"}},
        CompletionCase{"OnlyTheChangedKindIsRefreshed",
                       {{1, TaskType::GradeNum, 4}, {2, TaskType::SignInDay, 1}},
                       {},
                       CounterChange{TaskType::GradeNum, 4},
                       {TaskState::Complete, TaskState::Doing},
                       {4, 0},
                       {"TaskComplete 1"}},
        CompletionCase{"ConditionZeroCompletesWhileTheListIsBuilt", {{1, TaskType::GameTimes, 0}}, {}, {},
                       {TaskState::Complete}, {0}, {"TaskComplete 1"}},
        CompletionCase{"StoredCounterAlreadyAtTheTarget", {{4, TaskType::BestScore, 50}},
                       CounterChange{TaskType::BestScore, 60}, {}, {TaskState::Complete}, {60}, {"TaskComplete 4"}},
        CompletionCase{"NothingMovesGameTimes", {{1, TaskType::GameTimes, 1}}, {}, {}, {TaskState::Doing}, {0}, {}}),
    [](const auto& p) { return std::string(p.param.label); });

class TaskMgrTest : public ProgressionWorld {};

// Completion is one-way. The counter goes 3, 4, 1 and the game is relaunched, yet the state holds
// and there is a single post.
TEST_F(TaskMgrTest, ACompleteTaskStaysCompleteAndIsNotReportedAgain)
{
    AddTask(1, TaskType::SignInDay, 3);
    StartManagers();
    TaskMgr& tasks = TaskMgr::Instance();
    tasks.TaskValueChange(TaskType::SignInDay, 3);
    tasks.TaskValueChange(TaskType::SignInDay, 4);
    tasks.TaskValueChange(TaskType::SignInDay, 1);  // lowered below the target
    Relaunch();

    const TaskInfo* info = tasks.GetTaskInfo(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->taskState, TaskState::Complete);
    // The value still follows the counter down to 1, so state and value may disagree; Complete
    // cannot be worked out again from the value alone.
    EXPECT_EQ(info->CurValue(), 1);
    EXPECT_EQ(std::count(m_messages.lines.begin(), m_messages.lines.end(), "TaskComplete 1"), 1);
}

TEST_F(TaskMgrTest, TheCounterIsStoredBeforeTheChangeIsPosted)
{
    AddTask(1, TaskType::GradeNum, 4);
    StartManagers();
    // Stays empty if the message is not posted at all, which fails the comparison with 4 just as a
    // wrong value does.
    std::optional<int> storedWhenPosted;
    m_messages.onLine = [&](const std::string& line) {
        // Reads the store from inside the post. A value written after posting would show up here
        // as the default -1.
        if (line == "TaskValueChange GradeNum")
            storedWhenPosted = Store().GetInt("GradeNum", -1);
    };
    TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, 4);
    EXPECT_EQ(storedWhenPosted, 4);
    EXPECT_EQ(Store().GetInt("GradeNum", -1), 4);
}

// With a condition of 0 the counter meets the target on each launch, so just the saved completion
// keeps the second launch from posting again.
TEST_F(TaskMgrTest, AConditionZeroTaskPostsOnlyOnTheFirstLaunch)
{
    AddTask(1, TaskType::GameTimes, 0);
    StartManagers();
    EXPECT_EQ(m_messages.lines, Lines{"TaskComplete 1"});
    // Drops the first launch's line, so whatever is recorded afterwards comes from the relaunch.
    m_messages.Clear();
    Relaunch();
    EXPECT_TRUE(m_messages.lines.empty());
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
}

// The two lookups differ: GetTaskInfo returns null in silence, while TaskHasComplete answers false
// and writes an error line.
TEST_F(TaskMgrTest, UnknownTaskIdsAnswerNothing)
{
    AddTask(1, TaskType::SignInDay, 3);
    StartManagers();
    engine::LogCapture capture;
    EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(9), nullptr);
    // Has to be checked before TaskHasComplete, which adds an error line to the same capture.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(9));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "taskinfo is null:9"));
}

TEST_F(TaskMgrTest, AnEmptyTaskTableGivesAnEmptyList)
{
    StartManagers();
    EXPECT_TRUE(TaskMgr::Instance().TaskInfoList().empty());
    engine::LogCapture capture;
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "taskinfo is null:1"));
}

// The value 9 has no enumerator, so its text is the number itself and the counter lives under the
// key "9". The stored 2 meets the condition of 2, and the task completes at launch like one of a
// named kind.
TEST_F(TaskMgrTest, AKindThatNamesNoMemberIsCountedUnderItsNumber)
{
    AddTask(1, static_cast<TaskType>(9), 2);
    Store().SetInt("9", 2);
    StartManagers();
    EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(1)->CounterKey(), "9");
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
}

// One message carries a bare int and the other nothing, in place of a kind with its value. Each
// must end in one error line, with no exception reaching the sender.
TEST_F(TaskMgrTest, AMalformedPayloadIsAnErrorLineNotAThrow)
{
    AddTask(1, TaskType::SignInDay, 0);
    StartManagers();
    engine::LogCapture capture;
    EXPECT_NO_THROW(Send::SendMsg(SendType::TaskValueChange, 1));
    EXPECT_NO_THROW(Send::SendMsg(SendType::TaskValueChange));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

TEST_F(TaskMgrTest, StateListsEveryTaskWithNames)
{
    AddTask(1, TaskType::SignInDay, 3);
    AddTask(4, TaskType::BestScore, 50);
    Store().SetInt("BestScore", 70);
    StartManagers();
    // Compares the dumped text exactly, so the order of the keys, the order of the tasks and the
    // lack of spaces are all part of the check.
    EXPECT_EQ(TaskMgr::Instance().StateJson().Dump(),
              R"([{"id":1,"type":"SignInDay","state":"Doing","value":0,"condition":3},)"
              R"({"id":4,"type":"BestScore","state":"Complete","value":70,"condition":50}])");
}

// The counters a run moves, one run at a time: score, grade, then what is stored.
struct RunCase {
    const char* label;
    std::vector<std::pair<int, int>> runs;  // score, grade
    int gameTimes;
    int bestScore;
    int gradeNum;
    // One post for each counter a run really changes, so up to three per run.
    int valueChangePosts;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.label;
}

class RunCounters : public ProgressionWorld, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunCounters, RunsMoveGameTimesBestScoreAndGrade)
{
    const RunCase& c = GetParam();
    // The table has no tasks here: the counters must move and be stored even when no task waits on
    // them.
    StartManagers();
    for (const auto& [score, grade] : c.runs)
        TaskMgr::Instance().ReportRunEnd(score, grade);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), c.gameTimes);
    EXPECT_EQ(Store().GetInt("BestScore", 0), c.bestScore);
    EXPECT_EQ(Store().GetInt("GradeNum", 0), c.gradeNum);
    const auto posts = std::count_if(m_messages.lines.begin(), m_messages.lines.end(),
                                     [](const std::string& l) { return l.starts_with("TaskValueChange"); });
    EXPECT_EQ(posts, c.valueChangePosts);
}

// A first run of score 12 and grade 1 moves all three counters, which makes 3 posts. A second run
// of 5 at the same grade moves just GameTimes, for 4 in all; one of 30 at grade 2 moves all three
// again, for 6. A score of 0 does not beat the initial best of 0, so that run posts for GameTimes
// and GradeNum alone.
INSTANTIATE_TEST_SUITE_P(Cases, RunCounters,
                         ::testing::Values(RunCase{"OneRun", {{12, 1}}, 1, 12, 1, 3},
                                           // A lower score keeps the best; an unchanged grade posts nothing.
                                           RunCase{"WorseSecondRun", {{12, 1}, {5, 1}}, 2, 12, 1, 4},
                                           RunCase{"BetterSecondRunAndGradeUp", {{12, 1}, {30, 2}}, 2, 30, 2, 6},
                                           RunCase{"ZeroScoreIsNoBest", {{0, 1}}, 1, 0, 1, 2}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(TaskMgrTest, RunsEarnTheTaskItemsOfOurShop)
{
    // Loads the real tables in place of rows made by the test, so a change to the conditions of
    // these shop items has to be followed here.
    LoadContentTables();
    StartManagers();
    ShopMgr& shop = ShopMgr::Instance();
    // Looks the item up again on each call, so it gives the state at that moment.
    auto state = [&](int itemId) { return shop.GetItemInfo(itemId)->itemState; };
    ASSERT_EQ(state(9), ShopItemState::Lock);   // 10 runs
    ASSERT_EQ(state(10), ShopItemState::Lock);  // score 50
    ASSERT_EQ(state(11), ShopItemState::Lock);  // grade 5

    // A single run of score 60 passes the 50 that item 10 needs, while item 9 has 1 of its 10
    // runs.
    TaskMgr::Instance().ReportRunEnd(60, 1);
    EXPECT_EQ(state(10), ShopItemState::CanUse);
    EXPECT_EQ(state(9), ShopItemState::Lock);
    // Nine more runs make ten. The grade climbs from 2 to 5 by the fifth run and stays there,
    // which opens item 11.
    for (int run = 2; run <= 10; ++run)
        TaskMgr::Instance().ReportRunEnd(3, run <= 5 ? run : 5);
    EXPECT_EQ(state(9), ShopItemState::CanUse);
    EXPECT_EQ(state(11), ShopItemState::CanUse);
    // The nine runs of score 3 must not have lowered the best.
    EXPECT_EQ(Store().GetInt("BestScore", 0), 60);
}

} // namespace
} // namespace game
