/*
 * Keeps named lists of build steps and swaps the active scene for one built from them, either at
 * once or one step per call. Both routes go through Activate, which destroys the old roots and
 * parks the old scene until its root list is empty. During an asynchronous step m_building
 * redirects new root objects into the unfinished scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("Untitled", true)),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", true))
{
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, std::vector<SceneStep> steps)
{
    m_registry[std::move(name)] = std::move(steps);
}

bool SceneManager::IsRegistered(std::string_view name) const
{
    return FindSteps(name) != nullptr;
}

const std::vector<SceneManager::SceneStep>* SceneManager::FindSteps(std::string_view name) const
{
    const auto it = m_registry.find(name);
    return it == m_registry.end() ? nullptr : &it->second;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene)
{
    World& world = World::Current();
    for (const auto& root : m_active->Roots())
        world.Destroy(*root);
    // The old scene must outlive its roots, which are freed later, so it waits here for
    // ReleaseUnloadedScenes.
    m_unloading.push_back(std::move(m_active));
    m_active = std::move(scene);
}

bool SceneManager::LoadScene(std::string_view name)
{
    const auto* steps = FindSteps(name);
    if (!steps) {
        Log::Error("Scene '{0}' cannot be loaded: no scene of that name is registered", name);
        return false;
    }
    // The new scene has to be active before the steps run, because CreationScene sends their root
    // objects there.
    Activate(std::make_unique<Scene>(std::string(name), true));
    for (const SceneStep& step : *steps)
        step();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    auto operation = std::make_shared<AsyncOperation>();
    const auto* steps = FindSteps(name);
    if (!steps) {
        Log::Error("Scene '{0}' cannot be loaded: no scene of that name is registered", name);
        operation->Fail("unknown scene " + std::string(name));
        return operation;
    }
    // The steps are copied, so registering the name again does not alter a load already queued.
    m_pending.push_back({std::string(name), std::make_unique<Scene>(std::string(name), false), *steps, 0, operation});
    return operation;
}

void SceneManager::AdvanceAsyncLoads()
{
    if (m_pending.empty())
        return;
    PendingLoad& load = m_pending.front();
    if (load.nextStep < load.steps.size()) {
        // New root objects of this step go to the scene being built; they wake on activation.
        struct BuildScope {
            Scene*& target;
            ~BuildScope() { target = nullptr; }
        } scope{m_building};
        m_building = load.scene.get();
        const SceneStep step = load.steps[load.nextStep++];
        // The extra 1 keeps a share for the switch: three steps report 0.25, 0.5 and 0.75, and a
        // fourth call activates the scene.
        load.operation->SetProgress(static_cast<float>(load.nextStep) / static_cast<float>(load.steps.size() + 1));
        step();
        return;
    }
    // Both are taken out first, because pop_front destroys the load. Objects wake only after the
    // switch, so they already find their scene active.
    Scene* scene = load.scene.get();
    const auto operation = load.operation;
    Activate(std::move(load.scene));
    m_pending.pop_front();
    scene->MarkLoaded();
    operation->Finish();
}

void SceneManager::ReleaseUnloadedScenes()
{
    std::erase_if(m_unloading, [](const std::unique_ptr<Scene>& scene) { return scene->RootCount() == 0; });
}

} // namespace engine
