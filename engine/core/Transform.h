#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObjectPtr.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object, and its place in the hierarchy. A transform owns
// its child game objects, in order; world values are derived from the parent chain and cached.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& GetGameObject() const { return m_owner; }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up the chain (exact while no parent is rotated and scaled
    // unevenly at once).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Local point to world point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    Transform* Parent() const { return m_parent; }
    // Moves this object under `parent` (nullptr: to the root of its scene), as the last child.
    // With `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // The child at `index`, or nullptr when there is none.
    Transform* GetChild(int index) const;
    // The living descendant at a path of child names separated by "/" ("a/b/c"), or nullptr.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Counts every change of the world placement of this transform (its own or an ancestor's),
    // so that backends can tell whether to push a new placement.
    std::uint64_t Version() const { return m_version; }
    // Makes the next change of the world placement append `tag` to `journal`, once until
    // ClearMoveNoted(): a system with thousands of resting transforms then visits only the ones
    // that moved. nullptr stops it. The journal must outlive the watch.
    void NoteMovesIn(std::vector<std::uint32_t>* journal, std::uint32_t tag);
    void ClearMoveNoted() { m_moveNoted = false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    struct WorldCache {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
    };

    const WorldCache& World() const;
    void MarkDirty();
    // Takes this object out of its parent's children (or its scene's roots) and hands it over.
    GameObjectPtr DetachFromContainer();
    // Appends a freshly built child, keeping its local placement.
    void AdoptChild(GameObjectPtr child);
    std::vector<GameObjectPtr>& Siblings();

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<GameObjectPtr> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
    mutable WorldCache m_world;
    mutable bool m_dirty = true;
    std::uint64_t m_version = 0;
    std::vector<std::uint32_t>* m_moveJournal = nullptr;
    std::uint32_t m_moveTag = 0;
    bool m_moveNoted = false;
};

} // namespace engine
