#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/FixedClock.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/FolderTableSource.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefModel.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "tests/game/ProgressionMessageLog.h"

namespace game::testing_progression {

// A world with a store in memory and a device clock standing at a chosen local time, empty
// record tables, and the progression managers started as start-up starts them. The managers
// are process-wide singletons: the fixture stops their listening and empties the tables when
// it ends, so the next test starts clean.
class ProgressionWorld : public ::testing::Test {
protected:
    ProgressionWorld()
    {
        auto clock = std::make_unique<engine::FixedClock>();
        m_clock = clock.get();
        m_world.Services().Provide<engine::Clock>(std::move(clock));
        m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        ClearTables();
        SetToday({2027, 3, 1, 8, 30, 0});
    }
    ~ProgressionWorld() override
    {
        StopManagers();
        ShopMgr::Instance().SetGoldAccess({});
        SignMgr::Instance().SetGoldAccess({});
        ClearTables();
    }

    // The start-up order: the shop listens for completions before the tasks are evaluated.
    void StartManagers()
    {
        ModelMgr::Instance().Init();
        ShopMgr::Instance().Init();
        TaskMgr::Instance().Init();
        SignMgr::Instance().Init();
    }
    void StopManagers()
    {
        ModelMgr::Instance().Clear();
        ShopMgr::Instance().Clear();
        TaskMgr::Instance().Clear();
        SignMgr::Instance().Clear();
    }
    // The next launch: the store is kept, the managers are built again.
    void Relaunch()
    {
        StopManagers();
        StartManagers();
    }

    void SetToday(const engine::DateTime& local) { m_clock->SetLocal(local); }
    engine::KeyValueStore& Store() { return *m_world.Services().Get<engine::KeyValueStore>(); }

    static void AddTask(int taskId, TaskType type, int condition)
    {
        auto row = std::make_shared<RefTask>();
        row->TaskId = taskId;
        row->TaskType = type;
        row->Condition = condition;
        RefTask::cacheMap.Set(taskId, row);
    }
    static void AddShop(int itemId, UnLockType type, int param, std::string desc = {})
    {
        auto row = std::make_shared<RefShop>();
        row->ItemId = itemId;
        row->UnLockType = type;
        row->Param = param;
        row->Desc = std::move(desc);
        RefShop::cacheMap.Set(itemId, row);
    }
    static void AddSign(int day, int reward)
    {
        auto row = std::make_shared<RefSign>();
        row->Day = day;
        row->RewardNum = reward;
        RefSign::cacheMap.Set(day, row);
    }
    // Seven days paying 10, 20, ... 70.
    static void AddWeek()
    {
        for (int day = 1; day <= 7; ++day)
            AddSign(day, day * 10);
    }

    // Our own tables from content/refdata, the model table included when asked.
    static void LoadContentTables(bool withModels = false)
    {
        RefDataMgr::pendings = 0;
        RefDataMgr::Instance().SetTableSource(FolderTableSource(ContentFolder()));
        RefDataMgr::LoadGeneric(&RefSign::cacheMap);
        RefDataMgr::LoadGeneric(&RefShop::cacheMap);
        RefDataMgr::LoadGeneric(&RefTask::cacheMap);
        if (withModels)
            RefDataMgr::LoadGeneric(&RefModel::cacheMap);
        RefDataMgr::Instance().SetTableSource(nullptr);
        ASSERT_EQ(RefDataMgr::pendings, 0);
        ASSERT_EQ(RefSign::cacheMap.Size(), 7u);
    }

    ProgressionMessageLog m_messages;

private:
    static std::filesystem::path ContentFolder()
    {
        if (const char* source = std::getenv("BLADEROW_SOURCE_DIR"))
            return std::filesystem::path(source) / "content" / "refdata";
        for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "content" / "refdata" / "task.txt"))
                return dir / "content" / "refdata";
            if (dir == dir.parent_path())
                break;
        }
        return "content/refdata";
    }
    static void ClearTables()
    {
        RefSign::cacheMap.Clear();
        RefShop::cacheMap.Clear();
        RefTask::cacheMap.Clear();
        RefModel::cacheMap.Clear();
    }

    engine::World m_world;
    engine::FixedClock* m_clock = nullptr;
};

} // namespace game::testing_progression
