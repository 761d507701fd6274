#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RecordingAnalytics.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameStateMgr.h"
#include "game/services/LocalSave.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/WindowTestFixture.h"

namespace window_test {

// The window fixture with the game's own window templates, an analytics recorder and the run's
// calls answered by the fixture: each call is noted in `runCalls`, the start of a run with the
// windows open at that moment; a run starts as `runCanStart` says.
class GameFlowFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        m_analytics = &static_cast<engine::RecordingAnalytics&>(
            m_world.Services().Provide<engine::Analytics>(std::make_unique<engine::RecordingAnalytics>()));
        game::RunHooks hooks;
        hooks.startBattle = [this] {
            runCalls.push_back("StartBattle with " + OpenNames());
            return runCanStart;
        };
        hooks.battleSuccess = [this] { return battleSuccess; };
        hooks.preGold = [this] { return preGold; };
        hooks.levelUp = [this] { runCalls.push_back("LevelUp"); };
        hooks.resetBattle = [this] { runCalls.push_back("Reset"); };
        Flow().SetRunHooks(std::move(hooks));
    }
    void TearDown() override { Flow().SetRunHooks({}); }

    static game::GameStateMgr& Flow() { return game::GameStateMgr::Instance(); }
    static game::WindowMgr& Windows() { return game::WindowMgr::Instance(); }
    static std::string OpenNames()
    {
        std::string names;
        for (const std::string& name : Windows().openList)
            names += (names.empty() ? "" : ",") + name;
        return names;
    }
    // Ends a run as the run's bookkeeping does: the outcome, the gold before and after the pay-out.
    void EndRun(bool won, int goldBefore, int goldAfter)
    {
        battleSuccess = won;
        preGold = goldBefore;
        game::LocalSave::SetGold(goldAfter);
        Flow().SwitchState(game::GameState::GameOver);
    }

    std::vector<std::string> runCalls;
    bool runCanStart = true;
    bool battleSuccess = false;
    int preGold = 0;
    engine::RecordingAnalytics* m_analytics = nullptr;
};

} // namespace window_test
