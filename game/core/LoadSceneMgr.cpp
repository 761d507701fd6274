/*
 * Changes the scene between two state switches: LoadScene enters Loading, and the chosen loader
 * enters the next state once the scene is loaded. The direct path does all this within the call,
 * while the other returns early and leaves the rest to a routine.
 */
#include "game/core/LoadSceneMgr.h"

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/services/Send.h"

namespace game {

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn)
{
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn)
        LoadSceneSyn(sceneName, nextState);
    else
        CoDelegator::Coroutine(LoadSceneAsyn(sceneName, nextState), "LoadSceneAsyn");
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState)
{
    engine::World::Current().Scenes().LoadScene(sceneName);
    GameStateMgr::Instance().SwitchState(nextState);
}

// The name is taken by value because the routine may outlive the caller's string.
engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState)
{
    const std::shared_ptr<engine::AsyncOperation> operation =
        engine::World::Current().Scenes().LoadSceneAsync(sceneName);
    // Progress of 0.4, 0.9 and 1 sends two messages, since the loop ends at 1 without sending it.
    while (operation->Progress() < 1.0f) {
        Send::SendMsg(SendType::LoadingProgress, operation->Progress());
        co_await engine::WaitForNextFrame{};
    }
    GameStateMgr::Instance().SwitchState(nextState);
}

} // namespace game
