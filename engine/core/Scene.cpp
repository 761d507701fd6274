#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(std::string name, bool loaded) : m_name(std::move(name)), m_loaded(loaded) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name)
{
    m_roots.push_back(World::Current().MakeGameObject(*this, std::move(name)));
    return *m_roots.back();
}

GameObject* Scene::Root(int index) const
{
    if (index < 0 || index >= RootCount())
        return nullptr;
    return m_roots[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::FindRoot(std::string_view name) const
{
    for (const auto& root : m_roots)
        if (root->IsAlive() && root->Name() == name)
            return root.get();
    return nullptr;
}

void Scene::MarkLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    World& world = World::Current();
    // Wake everything that was built while the scene was loading. A wake step may add root
    // objects or move its own to another scene, so walk a list taken beforehand; nothing is
    // freed before the end of the frame, so the pointers stay valid.
    std::vector<GameObject*> built;
    ForEachObject([&built](GameObject& object) { built.push_back(&object); });
    for (GameObject* object : built) {
        if (!object->IsAlive() || !object->ActiveInHierarchy())
            continue;
        for (std::size_t i = 0; i < object->Components().size(); ++i)
            world.RefreshLifeCycle(*object->Components()[i]);
    }
}

} // namespace engine
