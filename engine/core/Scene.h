#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObjectPtr.h"

namespace engine {

class GameObject;

// A named set of root game objects. Objects in a scene that is not loaded yet (an asynchronous
// load in progress) do not wake until the scene becomes loaded.
class Scene {
public:
    explicit Scene(std::string name, bool loaded);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }

    // Creates a root object in this scene.
    GameObject& CreateGameObject(std::string name);
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject* Root(int index) const;
    // The root object of that name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

    // Visits every object of the scene, parents before children, in child order.
    template <class F>
    void ForEachObject(F&& visit) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class World;

    void MarkLoaded();
    std::vector<GameObjectPtr>& Roots() { return m_roots; }

    std::string m_name;
    bool m_loaded;
    std::vector<GameObjectPtr> m_roots;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
template <class F>
void VisitSubtree(GameObject& object, F&& visit)
{
    visit(object);
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        VisitSubtree(t.GetChild(i)->GetGameObject(), visit);
}
} // namespace detail

template <class F>
void Scene::ForEachObject(F&& visit) const
{
    for (const auto& root : m_roots)
        detail::VisitSubtree(*root, visit);
}

} // namespace engine
