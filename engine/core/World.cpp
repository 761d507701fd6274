/*
 * Runs the game frame by frame and carries components through Awake, OnEnable, Start, the update
 * passes, OnDisable and OnDestroy. RefreshLifeCycle wakes a component and queues it for
 * StartPending; RunPass then calls those that run, skipping hooks their class is known to lack.
 * Destroy only marks and queues, and FlushDestroys later makes the callbacks and frees the memory,
 * so nothing is freed under a running pass. Instantiate clones a tree asleep, places it, redirects
 * its references and only then wakes it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <typeinfo>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

World* s_current = nullptr;

// Destroy callbacks may destroy more objects; this many rounds in one frame is surely a loop.
constexpr int kMaxDestroyRounds = 64;

} // namespace

World::World(std::unique_ptr<FrameClock> clock, std::uint64_t seed)
    : m_clock(std::move(clock)), m_random(seed), m_routines(m_time)
{
    if (s_current)
        Log::Error("A second World was created while one exists; the newer one is now current");
    s_current = this;
}

World::~World()
{
    // Routines stop before the teardown begins; the second StopAll ends those that OnDisable or
    // OnDestroy callbacks start during the flush.
    m_routines.StopAll();
    m_scenes.ForEachLoadedScene([this](Scene& scene) {
        for (const auto& root : scene.Roots())
            Destroy(*root);
    });
    FlushDestroys();
    m_routines.StopAll();
    if (s_current == this)
        s_current = nullptr;
}

World& World::Current()
{
    if (!s_current) {
        Log::Error("World::Current() was called with no World in existence");
        std::terminate();
    }
    return *s_current;
}

bool World::Exists()
{
    return s_current != nullptr;
}

// Logs what the call throws and returns normally. Callers set flags such as m_awoken or m_started
// before the call, so a callback that throws counts as made and is not repeated.
template <class F>
void World::Guarded(const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Frame {0}: {1} failed: {2}", m_time.FrameCount(), what, e.what());
    } catch (...) {
        Log::Error("Frame {0}: {1} failed with an unknown exception", m_time.FrameCount(), what);
    }
}

void World::Tick()
{
    m_time.BeginFrame(m_clock->Tick());
    RunStage(FrameStage::Input);

    // Carries the unused part of a frame over to the next. With a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 remains; a short frame may run none. The 1e-9 lets a sum
    // that rounding left just under a full step count as one.
    m_fixedAccumulator += m_time.DeltaTimeExact();
    while (m_fixedAccumulator + 1e-9 >= Time::kFixedDeltaTime) {
        m_fixedAccumulator -= Time::kFixedDeltaTime;
        RunStage(FrameStage::FixedStep);
    }

    // Start goes before the passes so that a component started now can be updated in this frame.
    // One woken later in the frame waits in m_pendingStart for the next.
    StartPending();
    UpdateAll();
    Guarded("scene loading", [this] { m_scenes.AdvanceAsyncLoads(); });
    Guarded("routines", [this] { m_routines.ResumeDue(); });
    RunStage(FrameStage::Tweens);
    LateUpdateAll();
    RunStage(FrameStage::Render);
    // The flush finds queued objects through their parent's children or their scene's roots, so it
    // must run before unloaded scenes are released.
    FlushDestroys();
    m_scenes.ReleaseUnloadedScenes();
    RunStage(FrameStage::EndOfFrame);
}

int World::AddStageHook(FrameStage stage, StageHook hook)
{
    const int id = ++m_nextHookId;
    m_hooks.push_back({id, stage, std::make_shared<StageHook>(std::move(hook))});
    return id;
}

void World::RemoveStageHook(int id)
{
    std::erase_if(m_hooks, [id](const Hook& hook) { return hook.id == id; });
}

void World::RunStage(FrameStage stage)
{
    // By id, so a hook may add or remove hooks while the stage runs.
    std::vector<int> ids;
    for (const Hook& hook : m_hooks)
        if (hook.stage == stage)
            ids.push_back(hook.id);
    // A hook added during the stage is not among these ids and waits for the stage's next run; one
    // removed before its turn is no longer found and is skipped.
    for (const int id : ids) {
        const auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it == m_hooks.end())
            continue;
        const std::shared_ptr<StageHook> run = it->run;
        Guarded("a frame stage", *run);
    }
}

namespace {
constexpr std::uint8_t kNoUpdate = 1;
constexpr std::uint8_t kNoLateUpdate = 2;
constexpr std::uint8_t kIdle = kNoUpdate | kNoLateUpdate;
} // namespace

// Gives the component what is known of its class so far and lists it for the passes unless both
// hooks are missing. typeid sees the most derived class, so a class is judged separately from its
// base.
void World::Register(Component& component)
{
    // The map's entries stay where they are, so the component can keep a pointer to its class's.
    std::uint8_t& idle = m_idleHooks[typeid(component)];
    component.m_classIdle = &idle;
    component.m_noUpdate = (idle & kNoUpdate) != 0;
    component.m_noLateUpdate = (idle & kNoLateUpdate) != 0;
    if (idle == kIdle)
        return;  // a mesh, a collider: nothing to call each frame
    component.m_updateSlot = m_components.size();
    m_components.push_back(&component);
}

// Instances of a class share these bits through m_classIdle. Once 1 from Update and 2 from
// LateUpdate are both set, the value is 3, kIdle, and a prune is requested; it waits for the end
// of the pass because pruning moves slots.
void World::LearnIdle(const Component& component, std::uint8_t hook)
{
    std::uint8_t& idle = *component.m_classIdle;
    idle |= hook;
    m_pruneIdle = m_pruneIdle || idle == kIdle;
}

void World::PruneIdle()
{
    // Also drops the slots of freed components; the list keeps its order.
    std::size_t kept = 0;
    for (Component* c : m_components) {
        if (!c)
            continue;
        if (*c->m_classIdle == kIdle) {
            c->m_updateSlot = Component::kNotListed;
            continue;
        }
        // kept never exceeds the index being read, so this cannot overwrite an entry not yet
        // visited.
        c->m_updateSlot = kept;
        m_components[kept++] = c;
    }
    m_components.resize(kept);
    m_freeSlots = 0;
    m_pruneIdle = false;
}

// Brings a component in line with its current state; a repeated call without a change makes no
// callback. Each flag is set before its callback because the callback may lead back here, and
// would otherwise run twice.
void World::RefreshLifeCycle(Component& c)
{
    if (!c.IsAlive() || !c.m_gameObject)
        return;
    const auto live = [&c] {
        const GameObject& object = *c.m_gameObject;
        return c.IsAlive() && object.IsAlive() && object.ActiveInHierarchy() && object.GetScene().IsLoaded();
    };
    if (live() && !c.m_awoken) {
        c.m_awoken = true;
        Guarded("Awake", [&c] { c.Awake(); });
        if (!c.IsAlive())
            return;
        m_pendingStart.push_back(&c);
    }
    // live() is asked again because Awake may have deactivated the object.
    const bool enable = live() && c.m_enabled && c.m_awoken;
    if (enable && !c.m_onEnableCalled) {
        c.m_onEnableCalled = true;
        Guarded("OnEnable", [&c] { c.OnEnable(); });
    } else if (!enable && c.m_onEnableCalled) {
        c.m_onEnableCalled = false;
        Guarded("OnDisable", [&c] { c.OnDisable(); });
    }
    c.RefreshUpdateFlag();
}

void World::StartPending()
{
    // Swapping the list out lets Start wake new components without disturbing the loop; they and
    // those still disabled collect in m_pendingStart for the next frame.
    std::vector<Component*> pending;
    pending.swap(m_pendingStart);
    for (Component* c : pending) {
        if (!c->IsAlive() || c->m_started)
            continue;
        if (!c->IsActiveAndEnabled()) {
            m_pendingStart.push_back(c);  // starts when it is first enabled
            continue;
        }
        c->m_started = true;
        Guarded("Start", [c] { c->Start(); });
        c->RefreshUpdateFlag();
    }
}

// Entries are null where a component was unlisted. If the component's own flag is on after the
// call, its class has no such hook, and LearnIdle records that for instances registered later. The
// component is still valid then, even if it destroyed itself, because freeing is deferred.
template <class Call>
void World::RunPass(const char* what, bool Component::*lacks, std::uint8_t hook, Call call)
{
    // Components added during the pass are not started yet, so the size may grow freely.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_runsUpdate || c->*lacks)
            continue;
        Guarded(what, [c, &call] { call(*c); });
        if (c->*lacks)
            LearnIdle(*c, hook);
    }
    if (m_pruneIdle)
        PruneIdle();
}

void World::UpdateAll()
{
    RunPass("Update", &Component::m_noUpdate, kNoUpdate, [](Component& c) { c.Update(); });
}

void World::LateUpdateAll()
{
    RunPass("LateUpdate", &Component::m_noLateUpdate, kNoLateUpdate, [](Component& c) { c.LateUpdate(); });
}

// The early return also covers an object under an already destroyed parent, so no object is queued
// twice. When a child is destroyed before its parent, both are queued and FlushDestroys drops the
// child.
void World::Destroy(GameObject& object)
{
    if (!object.IsAlive())
        return;
    object.MarkSubtreeDead();
    m_destroyedObjects.push_back(&object);
}

void World::Destroy(Component& component)
{
    if (!component.IsAlive())
        return;
    component.MarkDead();
    component.RefreshUpdateFlag();
    m_destroyedComponents.push_back(&component);
}

// Goes from parent to children, with OnDisable before OnDestroy and neither for a component that
// never woke. The loops use an index and reread the size because a callback may add components or
// children.
void World::CallDestroyCallbacks(GameObject& object)
{
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_onEnableCalled) {
            c.m_onEnableCalled = false;
            Guarded("OnDisable", [&c] { c.OnDisable(); });
        }
        if (c.m_awoken)
            Guarded("OnDestroy", [&c] { c.OnDestroy(); });
        c.m_awoken = false;
    }
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
        CallDestroyCallbacks(object.GetTransform().GetChild(i)->GetGameObject());
}

// Unlists the components of the whole tree while they still exist; the tree is freed when the
// owning parameter goes away.
void World::ReleaseObject(GameObjectPtr object)
{
    // No callback runs here, so the tree cannot change under the walk.
    detail::VisitSubtree(*object, [this](GameObject& o) {
        for (const auto& c : o.m_components)
            Unlist(*c);
    });
}

// Nulls the slot instead of erasing it, which keeps the other components' slots right at constant
// cost. PruneIdle or the end of FlushDestroys closes the gap.
void World::Unlist(Component& c)
{
    if (c.m_updateSlot == Component::kNotListed)
        return;
    m_components[c.m_updateSlot] = nullptr;
    c.m_updateSlot = Component::kNotListed;
    ++m_freeSlots;
}

std::vector<GameObjectPtr> World::DetachAll(const std::vector<GameObject*>& objects)
{
    // One pass over each container instead of a search and a shift per object: freeing a
    // level's thousands of roots stays linear.
    std::vector<std::pair<const GameObject*, std::size_t>> order;
    order.reserve(objects.size());
    std::vector<std::vector<GameObjectPtr>*> containers;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The index remembers the object's place in the input, which sorting by address would
        // lose.
        order.emplace_back(objects[i], i);
        containers.push_back(&objects[i]->GetTransform().Siblings());
    }
    const auto byObject = [](const auto& x, const auto& y) { return std::less<>{}(x.first, y.first); };
    std::sort(order.begin(), order.end(), byObject);
    std::sort(containers.begin(), containers.end(), std::less<>{});
    containers.erase(std::unique(containers.begin(), containers.end()), containers.end());

    std::vector<GameObjectPtr> detached(objects.size());
    for (auto* siblings : containers) {
        // Compacts in place: from A B C D with B taken out, A stays, C moves to slot 1, D to slot
        // 2, and the size becomes 3. The kept++ != i test avoids moving an entry onto itself.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < siblings->size(); ++i) {
            GameObjectPtr& o = (*siblings)[i];
            const auto it = std::lower_bound(order.begin(), order.end(), o.get(),
                                             [](const auto& entry, const GameObject* key) { return std::less<>{}(entry.first, key); });
            if (it != order.end() && it->first == o.get()) {
                o->GetTransform().m_parent = nullptr;
                detached[it->second] = std::move(o);
            } else if (kept++ != i) {
                (*siblings)[kept - 1] = std::move(o);
            }
        }
        siblings->resize(kept);
    }
    return detached;
}

void World::FlushDestroys()
{
    // What the callbacks destroy lands in the emptied member lists and is handled in the next
    // round. Anything queued after the last round stays for the next flush.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (m_destroyedObjects.empty() && m_destroyedComponents.empty())
            break;
        std::vector<Component*> components;
        components.swap(m_destroyedComponents);
        std::vector<GameObject*> objects;
        objects.swap(m_destroyedObjects);

        // A component whose object is destroyed too goes with the object.
        std::erase_if(components, [](Component* c) { return !c->GetGameObject().IsAlive(); });
        // An object under a destroyed ancestor goes with the ancestor.
        std::erase_if(objects, [](GameObject* o) {
            const Transform* parent = o->GetTransform().Parent();
            return parent && !parent->GetGameObject().IsAlive();
        });

        // The callbacks of a round all run before anything in it is freed, so they can still reach
        // its other objects.
        for (Component* c : components) {
            if (c->m_onEnableCalled) {
                c->m_onEnableCalled = false;
                Guarded("OnDisable", [c] { c->OnDisable(); });
            }
            if (c->m_awoken)
                Guarded("OnDestroy", [c] { c->OnDestroy(); });
        }
        for (GameObject* o : objects)
            CallDestroyCallbacks(*o);

        // Nothing may keep a pointer to what is freed below.
        std::erase_if(m_pendingStart, [](Component* c) { return !c->IsAlive(); });
        for (Component* c : components) {
            Unlist(*c);
            GameObject& object = c->GetGameObject();
            std::erase_if(object.m_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++object.m_componentsVersion;
        }
        for (GameObjectPtr& owned : DetachAll(objects))
            if (owned)
                ReleaseObject(std::move(owned));
    }
    if (m_freeSlots > 0) {
        // Slots are indices into this list, so closing the gaps means renumbering them.
        std::erase(m_components, nullptr);
        for (std::size_t i = 0; i < m_components.size(); ++i)
            m_components[i]->m_updateSlot = i;
        m_freeSlots = 0;
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent)
{
    // With worldPlacement false this position and rotation are not applied; the copy keeps the
    // local values that CloneTree copies.
    return Instantiate(original, original.GetTransform().LocalPosition(), original.GetTransform().LocalRotation(),
                       parent, false);
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    return Instantiate(original, position, rotation, parent, true);
}

GameObjectPtr World::MakeGameObject(Scene& scene, std::string name)
{
    return m_objectPool.MakeOwned(scene, std::move(name));
}

// Copies living components and children recursively and records each original with its copy in the
// map. References are left alone here, since one may point to a part that is not copied yet.
GameObjectPtr World::CloneTree(const GameObject& original, Scene& scene, CloneMap& map)
{
    GameObjectPtr copy = MakeGameObject(scene, original.Name());
    copy->m_tag = original.m_tag;
    copy->m_templatePath = original.m_templatePath;
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_activeInHierarchy = false;  // wakes once the whole copy is in place
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.m_localPosition = from.m_localPosition;
    to.m_localRotation = from.m_localRotation;
    to.m_localScale = from.m_localScale;
    map.Add(original, *copy);
    for (const auto& component : original.m_components) {
        if (!component->IsAlive())
            continue;
        std::unique_ptr<Component> c = component->Clone();
        if (!c) {
            Log::Error("Instantiate: a {0} on '{1}' cannot be copied; the copy goes without it",
                       TypeNameOf(*component), original.Name());
            continue;
        }
        map.Add(*component, *c);
        c->m_gameObject = copy.get();
        Register(*c);
        copy->m_components.push_back(std::move(c));
        ++copy->m_componentsVersion;
    }
    for (const auto& child : from.m_children)
        if (child->IsAlive())
            to.AdoptChild(CloneTree(*child, scene, map));
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent,
                               bool worldPlacement)
{
    Scene& scene = parent ? parent->GetGameObject().GetScene() : m_scenes.CreationScene();
    CloneMap map;
    GameObjectPtr copy = CloneTree(original, scene, map);
    GameObject& root = *copy;
    if (parent)
        parent->AdoptChild(std::move(copy));
    else
        scene.Roots().push_back(std::move(copy));
    // A copy under a destroyed parent is destroyed with it and never wakes.
    if (parent && !parent->GetGameObject().IsAlive())
        root.MarkSubtreeDead();
    // Done after attaching, since world placement depends on the parent, and before waking, so
    // that Awake sees the final place.
    if (worldPlacement) {
        root.GetTransform().SetPosition(position);
        root.GetTransform().SetRotation(rotation);
    }
    detail::VisitSubtree(root, [&map](GameObject& o) {
        for (const auto& c : o.m_components)
            c->RemapReferences(map);
    });
    root.RefreshActiveInHierarchy();
    return root;
}

void World::DontDestroyOnLoad(GameObject& object)
{
    if (!object.IsAlive())
        return;
    // The whole tree moves, even when a descendant is passed.
    GameObject& root = object.GetTransform().Root().GetGameObject();
    Scene& persistent = m_scenes.PersistentScene();
    if (&root.GetScene() == &persistent)
        return;
    GameObjectPtr owned = root.GetTransform().DetachFromContainer();
    if (!owned)
        return;
    persistent.Roots().push_back(std::move(owned));
    root.MoveToScene(persistent);
}

// For "a/b/c" the root name is "a" and "b/c" is looked up below it; without a slash the root
// itself is the result. If a scene has the root but not the rest, the search goes on in the next
// scene.
GameObject* World::Find(std::string_view path)
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* found = nullptr;
    m_scenes.ForEachLoadedScene([&](Scene& scene) {
        if (found)
            return;
        GameObject* root = scene.FindRoot(rootName);
        if (!root)
            return;
        if (slash == std::string_view::npos) {
            found = root;
        } else if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
            found = &t->GetGameObject();
        }
    });
    return found;
}

} // namespace engine
