#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
// Game objects are created through a Scene (or Instantiate) and owned by their parent's
// transform or, for roots, by their scene.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // Creates a root object in the scene where new objects go (the active one).
    static GameObject& Create(std::string name);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    // The resource path of the template this object was built from ("Prefab/Road"): set on the
    // root that a template built and kept by its copies, so a fault found below it can name the
    // template; empty for objects made in code.
    const std::string& TemplatePath() const { return m_templatePath; }
    void SetTemplatePath(std::string path) { m_templatePath = std::move(path); }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }

    // Adds a component; it wakes at once if the object is active in a loaded scene.
    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds an already built component (used by cloning and template loading).
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first living component of class T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Changes whenever a component is added to or freed from this object: lets systems keep
    // what they derived from the list (such as which components hear contacts) until then.
    std::uint64_t ComponentsVersion() const { return m_componentsVersion; }

private:
    friend class Scene;
    friend class Transform;
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // Moves the subtree to `scene`; an object built in a scene still loading wakes once it is in a
    // loaded one.
    void MoveToScene(Scene& scene);
    void SetSceneOfSubtree(Scene& scene);
    // Marks the object and its subtree dead (Destroy), returns nothing; the World frees it later.
    void MarkSubtreeDead();

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::string m_templatePath;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_componentsVersion = 0;
    Transform m_transform;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        if (T* found = m_transform.GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy)
        return out;
    for (T* own : GetComponents<T>())
        out.push_back(own);
    for (int i = 0; i < m_transform.ChildCount(); ++i)
        for (T* found : m_transform.GetChild(i)->GetGameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = &m_transform; t; t = t->Parent())
        if (T* found = t->GetGameObject().GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace engine
