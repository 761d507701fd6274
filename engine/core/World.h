#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ServiceRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/platform/FrameClock.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class CloneMap;

// The running game world: scenes, time, routines and the frame loop. One World exists at a
// time; game code reaches it through World::Current() or the free functions below.
class World {
public:
    explicit World(std::unique_ptr<FrameClock> clock = std::make_unique<FixedStepFrameClock>(),
                   std::uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool Exists();

    Time& GetTime() { return m_time; }
    SceneManager& Scenes() { return m_scenes; }
    RoutineRunner& Routines() { return m_routines; }
    Random& GetRandom() { return m_random; }
    ServiceRegistry& Services() { return m_services; }

    // Runs one frame: input, fixed steps, Start and Update, routines, tweens, LateUpdate,
    // render, destroys. An exception that escapes a component, routine or stage is logged with
    // the frame number and the frame goes on.
    void Tick();

    using StageHook = std::function<void()>;
    // Adds work to a stage; hooks of one stage run in the order they were added.
    // Returns an id for RemoveStageHook.
    int AddStageHook(FrameStage stage, StageHook hook);
    void RemoveStageHook(int id);

    // Destroys an object: from this call on every Ref to it (and its components and children)
    // is empty and it gets no further Update; OnDisable, OnDestroy and freeing come at the end
    // of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // A deep copy of `original` and its subtree, placed under `parent` (nullptr: a root of the
    // scene where new objects go). References between the copied components point at the copies.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Keeps the object's root alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first component of class T in the loaded scenes (active ones only unless asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    // The first root-or-descendant object at a path "root/child/..." in the loaded scenes.
    GameObject* Find(std::string_view path);

    // A new game object of `scene` in this world's object storage, for a Scene to own.
    GameObjectPtr MakeGameObject(Scene& scene, std::string name);

    // Component bookkeeping, called by GameObject and Component.
    void Register(Component& component);
    void RefreshLifeCycle(Component& component);

private:
    struct Hook {
        int id;
        FrameStage stage;
        // Shared, so a hook that removes itself finishes its run, and one that keeps state
        // (a mutable lambda) keeps it from frame to frame.
        std::shared_ptr<StageHook> run;
    };

    void RunStage(FrameStage stage);
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    // Calls `call` on every listed component that runs and is not known to lack that hook.
    template <class Call>
    void RunPass(const char* what, bool Component::*lacks, std::uint8_t hook, Call call);
    void LearnIdle(const Component& component, std::uint8_t hook);
    void PruneIdle();
    void Unlist(Component& component);
    void FlushDestroys();
    void ReleaseObject(GameObjectPtr object);
    // Takes `objects` out of their parents' children or their scenes' roots, in their order.
    std::vector<GameObjectPtr> DetachAll(const std::vector<GameObject*>& objects);
    GameObjectPtr CloneTree(const GameObject& original, Scene& scene, CloneMap& map);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent,
                            bool worldPlacement);
    void CallDestroyCallbacks(GameObject& object);
    template <class F>
    void Guarded(const char* what, F&& call);

    Time m_time;
    std::unique_ptr<FrameClock> m_clock;
    Random m_random;
    // Hooks outlive the services (a service may remove its hook when it goes); services outlive
    // routines and scenes, which may use them to the end.
    std::vector<Hook> m_hooks;
    int m_nextHookId = 0;
    ServiceRegistry m_services;
    RoutineRunner m_routines;
    GameObjectPool m_objectPool;  // outlives the scenes, whose objects it holds
    SceneManager m_scenes;
    double m_fixedAccumulator = 0.0;

    // The components that may have an Update or LateUpdate of their own, by registration order;
    // classes found to have neither are left out (their instances' slot is kNotListed).
    std::vector<Component*> m_components;
    std::size_t m_freeSlots = 0;               // nulled entries waiting for compaction
    std::unordered_map<std::type_index, std::uint8_t> m_idleHooks;  // per class: kNo* bits learnt
    bool m_pruneIdle = false;                  // a class was found to have neither
    std::vector<Component*> m_pendingStart;
    std::vector<GameObject*> m_destroyedObjects;
    std::vector<Component*> m_destroyedComponents;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive)
{
    T* found = nullptr;
    m_scenes.ForEachLoadedScene([&](Scene& scene) {
        if (found)
            return;
        scene.ForEachObject([&](GameObject& object) {
            if (found || !object.IsAlive() || (!includeInactive && !object.ActiveInHierarchy()))
                return;
            for (const auto& c : object.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) {
                    found = t;
                    return;
                }
        });
    });
    return found;
}

// Unity-style free functions on the current world.
inline void Destroy(GameObject& object) { World::Current().Destroy(object); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr)
{
    return World::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr)
{
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

} // namespace engine
