/*
 * Keeps a tree of game objects consistent as they are activated, given components, moved between
 * scenes or destroyed. Activation, attachment and scene moves write the new state first, then have
 * the World refresh the life cycle of the components concerned. Destruction here only marks the
 * subtree dead.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this)
{
}

GameObject::~GameObject()
{
    // Children go first, then the components, so no component outlives the object it sits on.
    m_transform.m_children.clear();
    m_components.clear();
}

GameObject& GameObject::Create(std::string name)
{
    return World::Current().Scenes().CreationScene().CreateGameObject(std::move(name));
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active || !IsAlive())
        return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = m_transform.Parent();
    // Reads the parent's cached state, so parents must be refreshed before children. An object
    // with its own flag on under an inactive parent gets true && false = false.
    const bool active = m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    if (active == m_activeInHierarchy)
        return;  // descendants depend on this state only, so they are unchanged too
    m_activeInHierarchy = active;
    World& world = World::Current();
    // Index loops: a life-cycle call may add components or children.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        world.RefreshLifeCycle(*m_components[i]);
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        m_transform.GetChild(i)->GetGameObject().RefreshActiveInHierarchy();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // Taken before the moves below empty the pointer.
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    World& world = World::Current();
    world.Register(c);
    if (IsAlive())
        world.RefreshLifeCycle(c);
}

void GameObject::MoveToScene(Scene& scene)
{
    // Read before SetSceneOfSubtree overwrites m_scene. A move between two loaded scenes wakes
    // nothing.
    const bool wakes = !m_scene->IsLoaded() && scene.IsLoaded();
    SetSceneOfSubtree(scene);
    if (!wakes)
        return;
    World& world = World::Current();
    // Collected first, because a life-cycle call may add children during the walk.
    std::vector<GameObject*> subtree;
    detail::VisitSubtree(*this, [&subtree](GameObject& o) { subtree.push_back(&o); });
    for (GameObject* object : subtree) {
        // Tested at each object's turn, since an earlier call may have deactivated it.
        if (!object->ActiveInHierarchy())
            continue;
        for (std::size_t i = 0; i < object->m_components.size(); ++i)
            world.RefreshLifeCycle(*object->m_components[i]);
    }
}

void GameObject::SetSceneOfSubtree(Scene& scene)
{
    m_scene = &scene;
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        m_transform.GetChild(i)->GetGameObject().SetSceneOfSubtree(scene);
}

void GameObject::MarkSubtreeDead()
{
    MarkDead();
    for (const auto& c : m_components)
        if (c->IsAlive()) {
            c->MarkDead();
            // Must follow MarkDead: with IsAlive now false the cached flag drops at once, though
            // the component is still in memory.
            c->RefreshUpdateFlag();
        }
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        m_transform.GetChild(i)->GetGameObject().MarkSubtreeDead();
}

} // namespace engine
