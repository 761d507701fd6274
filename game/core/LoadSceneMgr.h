#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace game {

// Loads a scene by name, at once or over several frames, showing the loading state meanwhile,
// and enters the given state once the scene is there.
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    // Switches to Loading, then loads at once (`syn`) or starts the asynchronous load.
    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    // Replaces the scene at once, then switches to `nextState`.
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    // The loading routine: sends LoadingProgress once a frame until the scene is there, then
    // switches to `nextState`.
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<LoadSceneMgr>;
    LoadSceneMgr() = default;
};

} // namespace game
