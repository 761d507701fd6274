#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// Scenes by name, built by registered builders. One scene is active; a second, persistent scene
// holds the objects kept alive across loads. Both count as loaded for every search.
class SceneManager {
public:
    // One part of building a scene; an asynchronous load runs one step a frame.
    using SceneStep = std::function<void()>;

    SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(std::string name, std::vector<SceneStep> steps);
    bool IsRegistered(std::string_view name) const;

    // Replaces the active scene at once. An unknown name is an error line; nothing changes.
    bool LoadScene(std::string_view name);
    // Starts replacing the active scene: one build step each frame, then the switch. An unknown
    // name gives an operation that is already done, with its error set.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene& ActiveScene() { return *m_active; }
    Scene& PersistentScene() { return *m_persistent; }
    // Where new root objects go: the active scene, or the scene being built.
    Scene& CreationScene() { return m_building ? *m_building : *m_active; }

    template <class F>
    void ForEachLoadedScene(F&& visit)
    {
        visit(*m_active);
        visit(*m_persistent);
    }

    // Runs one step of the oldest pending asynchronous load. Called by the World once a frame.
    void AdvanceAsyncLoads();
    // Frees scenes whose objects have all been destroyed. Called by the World after destroys.
    void ReleaseUnloadedScenes();

private:
    struct PendingLoad {
        std::string name;
        std::unique_ptr<Scene> scene;
        std::vector<SceneStep> steps;
        std::size_t nextStep = 0;
        std::shared_ptr<AsyncOperation> operation;
    };

    const std::vector<SceneStep>* FindSteps(std::string_view name) const;
    void Activate(std::unique_ptr<Scene> scene);

    std::map<std::string, std::vector<SceneStep>, std::less<>> m_registry;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_building = nullptr;
    std::deque<PendingLoad> m_pending;
    std::vector<std::unique_ptr<Scene>> m_unloading;
};

} // namespace engine
