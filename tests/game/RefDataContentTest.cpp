/*
 * Checks the content of the game's own tables, not the loader. The fixture finds the folder, fills
 * the static record tables through RefDataMgr::Init and fails on any error line; the tests then
 * compare records within and across tables, such as shop items that name tasks. The model table is
 * not part of Init, so its test loads it separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/FolderTableSource.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefModel.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace game {
namespace {

// The built-in tables: from the source folder ctest names, else from the nearest folder above
// the working directory that holds them.
std::filesystem::path RefDataFolder()
{
    if (const char* source = std::getenv("BLADEROW_SOURCE_DIR"))
        return std::filesystem::path(source) / "content" / "refdata";
    // The path climbs one folder at a time, from /a/b to /a to /. The parent of a root is the root
    // itself, so the comparison at the end of the body is what stops the search there.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / "refdata" / "task.txt"))
            return dir / "content" / "refdata";
        if (dir == dir.parent_path())
            break;
    }
    return "content/refdata";
}

// Loads our own tables through the start-up routine; none of their lines may be faulty.
class BuiltInTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        RefSign::cacheMap.Clear();
        RefShop::cacheMap.Clear();
        RefTask::cacheMap.Clear();
        RefModel::cacheMap.Clear();
        RefDataMgr::pendings = 0;
        // The source must be set before Init asks it for tables. A folder source answers within
        // the call, so the coroutine finishes without a world tick and the log can be checked
        // right away.
        RefDataMgr::Instance().SetTableSource(FolderTableSource(RefDataFolder()));
        engine::LogCapture capture;
        CoDelegator::Coroutine(RefDataMgr::Instance().Init());
        for (const auto& line : capture.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "RefDataMgr Init End!!!"));
    }
    void TearDown() override { RefDataMgr::Instance().SetTableSource(nullptr); }

    // The routine started in SetUp runs in this world, which exists by then because members are
    // constructed before SetUp is called.
    engine::World m_world;
};

TEST_F(BuiltInTables, SignInIsASevenDayCalendarWithRisingGold)
{
    ASSERT_EQ(RefSign::cacheMap.Size(), 7u);
    int previous = 0;
    int day = 1;
    // Keys must run 1, 2, 3 and so on in table order, and since previous starts at 0 even the
    // first reward has to be positive.
    for (const auto& [key, sign] : RefSign::cacheMap) {
        EXPECT_EQ(key, day);
        EXPECT_EQ(sign->Day, day);
        EXPECT_EQ(sign->RewardType, RewardType::Coin);
        EXPECT_GT(sign->RewardNum, previous) << "day " << day;
        previous = sign->RewardNum;
        ++day;
    }
}

TEST_F(BuiltInTables, ShopOffersFreeGoldAndTaskLooksWhoseTasksExist)
{
    ASSERT_GE(RefShop::cacheMap.Size(), 8u);
    std::set<UnLockType> kinds;
    for (const auto& [id, item] : RefShop::cacheMap) {
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_EQ(item->ItemId, id);
        EXPECT_FALSE(item->Desc.empty());
        kinds.insert(item->UnLockType);
        switch (item->UnLockType) {
        case UnLockType::None:
            break;
        case UnLockType::Gold:
            EXPECT_GT(item->Param, 0);
            EXPECT_NE(item->Desc.find("{0}"), std::string::npos);
            break;
        case UnLockType::Task:
            EXPECT_TRUE(RefTask::cacheMap.Contains(item->Param)) << "names task " << item->Param;
            EXPECT_NE(item->Desc.find("{0}"), std::string::npos);
            break;
        // This can be reached: a numeric cell such as 7 is stored as a raw enumeration value
        // without an error line, so SetUp would not notice it.
        default:
            ADD_FAILURE() << "unknown unlock type";
        }
    }
    EXPECT_EQ(kinds, (std::set<UnLockType>{UnLockType::None, UnLockType::Gold, UnLockType::Task}));
    // The chosen item defaults to 0, so a free look under id 0 is in use at the first start.
    ASSERT_TRUE(RefShop::cacheMap.Contains(0));
    EXPECT_EQ(RefShop::cacheMap.Find(0)->UnLockType, UnLockType::None);
}

TEST_F(BuiltInTables, TasksWatchTheProgressCounters)
{
    std::set<TaskType> watched;
    for (const auto& [id, task] : RefTask::cacheMap) {
        EXPECT_EQ(task->TaskId, id);
        EXPECT_GT(task->Condition, 0);
        watched.insert(task->TaskType);
    }
    for (const TaskType type : {TaskType::SignInDay, TaskType::GradeNum, TaskType::BestScore, TaskType::GameTimes})
        EXPECT_TRUE(watched.contains(type)) << EnumToText(type);
    // Sign-in tasks must be reachable within the calendar.
    for (const auto& [id, task] : RefTask::cacheMap) {
        if (task->TaskType == TaskType::SignInDay) {
            // With seven calendar days a condition of 7 passes and 8 fails. The cast avoids
            // comparing a signed with an unsigned number.
            EXPECT_LE(task->Condition, static_cast<int>(RefSign::cacheMap.Size())) << "task " << id;
        }
    }
}

TEST_F(BuiltInTables, ModelTableParsesAndNamesShopLooks)
{
    EXPECT_TRUE(RefModel::cacheMap.Empty());
    engine::LogCapture capture;
    const FolderTableSource source(RefDataFolder());
    // An ASSERT inside the lambda leaves just the lambda, so the test itself would go on; the
    // later check that the table is not empty is what stops it.
    source("model", [](const std::string* text) {
        ASSERT_NE(text, nullptr);
        const TableText resource{"model", *text};
        D2TableMgr::LoadByTable(RefModel::cacheMap, D2TableMgr::LoadTable(&resource, 2, 3));
    });
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    ASSERT_FALSE(RefModel::cacheMap.Empty());
    for (const auto& [id, model] : RefModel::cacheMap) {
        // A missing or non-numeric ModelId becomes key 0 without an error line, so the error count
        // above cannot reveal it.
        EXPECT_NE(id, 0);
        EXPECT_TRUE(RefShop::cacheMap.Contains(model->ItemId)) << "model " << id;
        EXPECT_FALSE(model->ItemName.empty());
    }
}

} // namespace
} // namespace game
