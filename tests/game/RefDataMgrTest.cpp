/*
 * Checks the routine that loads the tables at start-up and the sources that feed it.
 * RefDataMgr::Init asks its source for sign, shop and task in turn, waits for each answer, binds
 * the text and moves on even if a table is missing. FakeTables plays the source and can hold
 * answers back, which lets the tests step the world and watch the waiting. The last fixture runs
 * FolderTableSource on real files. Manager and record tables are shared state, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/refdata/FolderTableSource.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefModel.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace game {
namespace {

const std::string kSign = "day\tkind\tgold\nDay\tRewardType\tRewardNum\n1\tCoin\t20\n2\tCoin\t30\n";
const std::string kShop = "item\nItemId\tUnLockType\tParam\tDesc\n0\tNone\t0\tFree\n1\tTask\t1\tSign {0} days\n";
const std::string kTaskTable = "task\nTaskId\tTaskType\tCondition\n1\tSignInDay\t3\n";

// A stand-in for the asset loader: known tables answer with their text, unknown ones are
// missing; in deferred mode answers wait until the test releases them.
class FakeTables {
public:
    std::map<std::string, std::string> texts;
    bool deferred = false;
    std::vector<std::string> requests;

    TableSource Source()
    {
        // The returned source points back at this object, so it must not be used after the object
        // is gone; the fixture's TearDown unsets it before m_tables is destroyed.
        return [this](const std::string& name, const TableCallback& callback) {
            requests.push_back(name);
            if (deferred)
                m_waiting.emplace_back(name, callback);
            else
                Answer(name, callback);
        };
    }

    // Answers the oldest waiting request; false when none waits.
    bool ReleaseNext()
    {
        if (m_waiting.empty())
            return false;
        // The pair is moved into locals and leaves the queue before it is answered, so a request
        // made during the callback would simply join the end.
        auto [name, callback] = std::move(m_waiting.front());
        m_waiting.pop_front();
        Answer(name, callback);
        return true;
    }

private:
    void Answer(const std::string& name, const TableCallback& callback)
    {
        const auto it = texts.find(name);
        if (it == texts.end()) {
            engine::Log::Error("Failed Load_RefData from refdata/{0}", name);
            callback(nullptr);
        } else {
            // The callback gets a pointer into the map, so it relies on the entry staying there
            // while it runs.
            callback(&it->second);
        }
    }

    std::deque<std::pair<std::string, TableCallback>> m_waiting;
};

std::vector<std::string> InfoLines(const engine::LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Info)
            lines.push_back(line.text);
    return lines;
}

class TableLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        RefSign::cacheMap.Clear();
        RefShop::cacheMap.Clear();
        RefTask::cacheMap.Clear();
        RefModel::cacheMap.Clear();
        // The counter is static like the tables, so a test that stopped halfway could otherwise
        // leave its count to the next.
        RefDataMgr::pendings = 0;
        m_tables.texts = {{"sign", kSign}, {"shop", kShop}, {"task", kTaskTable}};
        RefDataMgr::Instance().SetTableSource(m_tables.Source());
    }
    void TearDown() override { RefDataMgr::Instance().SetTableSource(nullptr); }

    // Starts the loading routine as start-up does; true when it ended within its first step.
    bool StartInit()
    {
        RefDataMgr::Instance().InitBasic();
        m_handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
        return !Running();
    }
    bool Running() { return m_world.Routines().IsRunning(m_handle); }

    engine::World m_world;
    FakeTables m_tables;
    engine::RoutineHandle m_handle;
};

TEST_F(TableLoading, LoadsSignShopTaskInOrderAndEndsAtOnce)
{
    engine::LogCapture capture;
    EXPECT_TRUE(StartInit());
    EXPECT_EQ(m_tables.requests, (std::vector<std::string>{"sign", "shop", "task"}));
    EXPECT_EQ(InfoLines(capture), (std::vector<std::string>{
                                      "RefDataMgr Init Start!!!",
                                      "LoadTable:<sign> end !!! cnt:2",
                                      "LoadTable:<shop> end !!! cnt:2",
                                      "LoadTable:<task> end !!! cnt:1",
                                      "RefDataMgr Init End!!!",
                                  }));
    EXPECT_EQ(RefSign::GetRef(2)->RewardNum, 30);
    EXPECT_EQ(RefShop::GetRef(1)->UnLockType, UnLockType::Task);
    EXPECT_EQ(RefTask::GetRef(1)->TaskType, TaskType::SignInDay);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST_F(TableLoading, ModelTableIsNotLoaded)
{
    // The source could answer for model, so an empty table afterwards means Init did not load it.
    m_tables.texts["model"] = "m\nModelId\tItemId\tItemName\tDistance\tIncrease\n1\t0\tx\t1\t1\n";
    StartInit();
    EXPECT_TRUE(RefModel::cacheMap.Empty());
    engine::LogCapture capture;
    EXPECT_EQ(RefModel::GetRef(1), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error RefModel key:1"));
}

TEST_F(TableLoading, MissingTableEndsWithCountZeroAndLoadingGoesOn)
{
    m_tables.texts.erase("task");
    engine::LogCapture capture;
    EXPECT_TRUE(StartInit());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/task"));
    // A null answer still counts as an answer: the task table ends with no records and the routine
    // reaches its last line.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<task> end !!! cnt:0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "RefDataMgr Init End!!!"));
    EXPECT_TRUE(RefTask::cacheMap.Empty());
    EXPECT_EQ(RefShop::cacheMap.Size(), 2u);
}

TEST_F(TableLoading, BadRowsAreLoggedAndSkippedTheRestLoads)
{
    m_tables.texts["sign"] = "day\nDay\tRewardNum\n1\t20\n";  // no RewardType column: every row fails
    m_tables.texts["task"] = "task\nTaskId\tTaskType\tCondition\n1\tSignInDay\t3\n1\tGameTimes\t4\nlonely\n2\tGameTimes\t9\n";
    engine::LogCapture capture;
    EXPECT_TRUE(StartInit());
    EXPECT_TRUE(RefSign::cacheMap.Empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "sign表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "MissingColumn: the column \"RewardType\" is missing"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "An item with the same key has already been added. task : 键:1 , 行:4"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "这是一个空行,表:task , 行:5"));
    EXPECT_EQ(RefShop::cacheMap.Size(), 2u);
    ASSERT_EQ(RefTask::cacheMap.Size(), 2u);
    EXPECT_EQ(RefTask::GetRef(1)->TaskType, TaskType::SignInDay);
    EXPECT_EQ(RefTask::GetRef(2)->Condition, 9);
}

TEST_F(TableLoading, LaterAnswersAreAwaitedOneTableAtATime)
{
    // This must be set before StartInit, which already sends the first request.
    m_tables.deferred = true;
    engine::LogCapture capture;
    EXPECT_FALSE(StartInit());
    EXPECT_EQ(m_tables.requests, std::vector<std::string>{"sign"});
    m_world.Tick();
    m_world.Tick();
    EXPECT_TRUE(Running());
    EXPECT_EQ(m_tables.requests, std::vector<std::string>{"sign"});

    // An answer alone does not show the next request; the tick after it lets the routine resume
    // and ask for the following table. The third answer has no successor, so it is handled after
    // the loop.
    for (const char* next : {"shop", "task"}) {
        ASSERT_TRUE(m_tables.ReleaseNext());
        m_world.Tick();
        EXPECT_EQ(m_tables.requests.back(), next);
        EXPECT_TRUE(Running());
    }
    ASSERT_TRUE(m_tables.ReleaseNext());
    m_world.Tick();
    EXPECT_FALSE(Running());
    EXPECT_EQ(InfoLines(capture).back(), "RefDataMgr Init End!!!");
    EXPECT_EQ(RefTask::cacheMap.Size(), 1u);
}

TEST_F(TableLoading, SecondAnswerOfASourceIsIgnored)
{
    RefDataMgr::Instance().SetTableSource([this](const std::string& name, const TableCallback& callback) {
        m_tables.requests.push_back(name);
        // The text is a local, so both pointers are valid just until this source returns, and
        // whoever receives them must read the text within the callback.
        const std::string text = name == "sign" ? kSign : name == "shop" ? kShop : kTaskTable;
        callback(&text);
        callback(&text);
    });
    engine::LogCapture capture;
    EXPECT_TRUE(StartInit());
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_EQ(RefSign::cacheMap.Size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Table source answered twice for sign"));
    // One line for each of the three tables: the second answer is reported but does not load the
    // table again.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
}

TEST_F(TableLoading, WithoutASourceEveryTableIsMissing)
{
    RefDataMgr::Instance().SetTableSource(nullptr);
    engine::LogCapture capture;
    EXPECT_TRUE(StartInit());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/sign: no table source is set"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "RefDataMgr Init End!!!"));
    EXPECT_TRUE(RefSign::cacheMap.Empty());
}

TEST_F(TableLoading, LoadGenericDoesNotWait)
{
    engine::LogCapture capture;
    // The table is filled on return because the fake answers at once. This path writes a "start"
    // line that Init does not.
    RefDataMgr::LoadGeneric<std::int32_t, RefTask>(&RefTask::cacheMap);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<task> start ..."));
    EXPECT_EQ(RefTask::cacheMap.Size(), 1u);
    EXPECT_EQ(RefDataMgr::pendings, 0);
}

class FolderSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("bladerow-refdata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::optional<std::string> Ask(const std::string& name)
    {
        std::optional<std::string> answer;
        int calls = 0;
        const FolderTableSource source(m_folder);
        // The lambda writes to locals by reference, which relies on the source answering before it
        // returns. The call count checks that it answers exactly once, and a null answer leaves
        // the result as nullopt.
        source(name, [&](const std::string* text) {
            ++calls;
            if (text)
                answer = *text;
        });
        EXPECT_EQ(calls, 1);
        return answer;
    }

    std::filesystem::path m_folder;
};

TEST_F(FolderSource, ReadsNameDotTxtAndRefusesNamesThatLeaveTheFolder)
{
    // Binary mode keeps the two line-end bytes as written; text mode on Windows would add another
    // carriage return.
    std::ofstream(m_folder / "task.txt", std::ios::binary) << "a\r\nb";
    std::filesystem::create_directories(m_folder / "sub");
    std::ofstream(m_folder / "sub" / "x.txt") << "x";
    EXPECT_EQ(Ask("task"), "a\r\nb");
    engine::LogCapture capture;
    EXPECT_EQ(Ask("shop"), std::nullopt);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Failed Load_RefData from"));
    // sub/x.txt exists, so its nullopt comes from the name being refused, not from a missing file.
    // The length 6 keeps the zero byte inside the last name; without it the string would end at
    // "task", which can be read.
    for (const std::string& name : std::vector<std::string>{"sub/x", "../task", "", std::string("task\0x", 6)})
        EXPECT_EQ(Ask(name), std::nullopt) << name;
}

} // namespace
} // namespace game
