#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/DateTimeText.h"
#include "engine/platform/FixedClock.h"
#include "engine/ui/Button.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefModel.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "game/services/LocalSave.h"
#include "tests/game/GameFlowFixture.h"

namespace window_test {

// The game's windows over the progression layer: the flow fixture with a device clock standing
// at 5 March 2027, 08:30 local time, and record tables the test fills before StartManagers().
// The managers are process-wide: the fixture stops them and empties the tables when it ends.
class ProgressionWindowFixture : public GameFlowFixture {
protected:
    void SetUp() override
    {
        GameFlowFixture::SetUp();
        auto clock = std::make_unique<engine::FixedClock>();
        m_clock = clock.get();
        m_world.Services().Provide<engine::Clock>(std::move(clock));
        SetToday(kToday);
        ClearTables();
        // The state machine is process-wide; each test starts before the first switch.
        Flow().curState = game::GameState::None;
        Flow().preState = game::GameState::None;
    }
    void TearDown() override
    {
        game::ShopMgr::Instance().Clear();
        game::TaskMgr::Instance().Clear();
        game::SignMgr::Instance().Clear();
        ClearTables();
        game::ShopMgr::Instance().InitList();
        game::SignMgr::Instance().InitList();
        game::ModelMgr::Instance().InitList();
        GameFlowFixture::TearDown();
    }

    static void StartManagers()
    {
        game::ModelMgr::Instance().Init();
        game::ShopMgr::Instance().Init();
        game::TaskMgr::Instance().Init();
        game::SignMgr::Instance().Init();
    }

    static void AddShop(int itemId, game::UnLockType type, int param, std::string desc = {})
    {
        auto row = std::make_shared<game::RefShop>();
        row->ItemId = itemId;
        row->UnLockType = type;
        row->Param = param;
        row->Desc = std::move(desc);
        game::RefShop::cacheMap.Set(itemId, row);
    }
    // Items 0 .. count-1, free to unlock.
    static void AddFreeItems(int count)
    {
        for (int id = 0; id < count; ++id)
            AddShop(id, game::UnLockType::None, 0, "Look {0}");
    }
    // Days 1 .. count paying 10, 20, ...
    static void AddDays(int count)
    {
        for (int day = 1; day <= count; ++day) {
            auto row = std::make_shared<game::RefSign>();
            row->Day = day;
            row->RewardNum = day * 10;
            game::RefSign::cacheMap.Set(day, row);
        }
    }
    static void ClearTables()
    {
        game::RefSign::cacheMap.Clear();
        game::RefShop::cacheMap.Clear();
        game::RefTask::cacheMap.Clear();
        game::RefModel::cacheMap.Clear();
    }

    // The stored calendar: `signDay` days collected, the last one `daysAgo` days before today
    // (negative: never signed in).
    static void SetSignedDays(int signDay, int daysAgo)
    {
        game::LocalSave::SetSignInDay(signDay);
        if (daysAgo >= 0)
            game::LocalSave::SetLastSignedTime(engine::DateTimeText::Format(kToday.AddDays(-daysAgo).Date()));
    }

    void SetToday(const engine::DateTime& local) { m_clock->SetLocal(local); }

    // Clicks the button at `path`, found as the automation driver finds it (without the pointer:
    // where it lies on screen is WindowFit's concern); a failure names the reason.
    static ::testing::AssertionResult ClickPath(const std::string& path)
    {
        auto button = Windows().FindButton(path);
        if (!button)
            return ::testing::AssertionFailure() << path << ": " << button.Error();
        (*button)->Click();
        return ::testing::AssertionSuccess();
    }

    static inline const engine::DateTime kToday{2027, 3, 5, 8, 30, 0};
    engine::FixedClock* m_clock = nullptr;
};

} // namespace window_test
