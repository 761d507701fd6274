/*
 * Stores local placement, derives world placement from the parent chain on demand, and edits the
 * ownership lists that form the hierarchy. Setters end in MarkDirty, which invalidates the
 * subtree; World then recomputes from the nearest clean ancestor downwards. World-space setters
 * convert into the parent's space and reuse the local setters. A child sits in its parent's list
 * and a root in its scene's list, and Siblings hides that difference from the reordering and
 * detaching code.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::Transform(GameObject& owner) : m_owner(owner) {}

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 p)
{
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q)
{
    m_localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    m_localScale = s;
    MarkDirty();
}

void Transform::NoteMovesIn(std::vector<std::uint32_t>* journal, std::uint32_t tag)
{
    m_moveJournal = journal;
    m_moveTag = tag;
    // Cleared so that the first change under the new watch is recorded, whatever the earlier watch
    // had noted.
    m_moveNoted = false;
}

void Transform::MarkDirty()
{
    ++m_version;
    // Comes before the early return below, so a transform that is already dirty can still be
    // noted. Three moves between two ClearMoveNoted calls append the tag once.
    if (m_moveJournal && !m_moveNoted) {
        m_moveNoted = true;
        m_moveJournal->push_back(m_moveTag);
    }
    if (m_dirty)
        return;  // a dirty node's subtree is dirty already
    m_dirty = true;
    for (const auto& child : m_children)
        child->GetTransform().MarkDirty();
}

const Transform::WorldCache& Transform::World() const
{
    if (!m_dirty)
        return m_world;
    if (m_parent) {
        // Cleans the parent first, so a clean node never has a dirty ancestor. MarkDirty relies on
        // this when it stops at a dirty node.
        const WorldCache& p = m_parent->World();
        m_world.rotation = (p.rotation * m_localRotation).Normalized();
        // The offset is scaled, then rotated, then moved: under an unrotated parent at x = 4 with
        // scale 2, local x = 3 lands at 4 + 2 * 3 = 10.
        m_world.position = p.position + p.rotation * Vector3::Scale(p.scale, m_localPosition);
        m_world.scale = Vector3::Scale(p.scale, m_localScale);
    } else {
        m_world = {m_localPosition, m_localRotation, m_localScale};
    }
    m_dirty = false;
    return m_world;
}

Vector3 Transform::Position() const { return World().position; }
Quaternion Transform::Rotation() const { return World().rotation; }
Vector3 Transform::LossyScale() const { return World().scale; }

namespace {

Vector3 SafeDivide(Vector3 v, Vector3 s)
{
    // An axis with scale 0 yields 0 instead of infinity or NaN; the original coordinate on that
    // axis cannot be recovered.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

} // namespace

void Transform::SetPosition(Vector3 p)
{
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q)
{
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q)
{
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    const WorldCache& w = World();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const WorldCache& w = World();
    // Undoes TransformPoint in reverse order: with position x = 4 and scale 2, world x = 10
    // becomes (10 - 4) / 2 = 3.
    return SafeDivide(w.rotation.Inverse() * (world - w.position), w.scale);
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this transform itself, so a transform counts as its own child; SetParent depends
    // on that to refuse itself as parent.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return &m_children[static_cast<std::size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const
{
    // An empty path returns this transform. Each name commits to the first living match without
    // backtracking: if two children are called "a" and only the second has a "b", "a/b" finds
    // nothing.
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->m_children)
            if (child->IsAlive() && child->Name() == name) {  // a destroyed child is gone at once
                next = &child->GetTransform();
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::vector<GameObjectPtr>& Transform::Siblings()
{
    return m_parent ? m_parent->m_children : m_owner.GetScene().Roots();
}

int Transform::SiblingIndex() const
{
    const auto& siblings = const_cast<Transform*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &m_owner)
            return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    if (current < 0)
        return;
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    const int last = static_cast<int>(siblings.size());
    // The index counts positions after removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // gives B, C, A, D. A negative or too large index means last.
    const int at = (index < 0 || index > last) ? last : index;
    siblings.insert(siblings.begin() + at, std::move(self));
}

GameObjectPtr Transform::DetachFromContainer()
{
    // Must be looked up while m_parent is still set, as it selects the list. The caller receives
    // ownership and has to put the object into another list.
    auto& siblings = Siblings();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const GameObjectPtr& o) { return o.get() == &m_owner; });
    if (it == siblings.end())
        return nullptr;
    auto self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // An unchanged parent keeps the sibling position. A parent inside this subtree is refused,
    // since it would close a loop that Root and World could never leave.
    if (parent == m_parent || !m_owner.IsAlive() || (parent && parent->IsChildOf(*this)))
        return;
    // Captured before the link changes, because the world values depend on the old parent chain.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    auto self = DetachFromContainer();
    Scene* newScene = nullptr;
    if (parent) {
        m_parent = parent;
        if (&parent->m_owner.GetScene() != &m_owner.GetScene())
            newScene = &parent->m_owner.GetScene();
        parent->m_children.push_back(std::move(self));
    } else {
        m_owner.GetScene().Roots().push_back(std::move(self));
    }
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // Written without MarkDirty; the calls below mark the change. World scale 1 under a parent
        // of scale 2 becomes local 0.5.
        m_localScale = SafeDivide(scale, parentScale);
        SetRotation(rotation);
        SetPosition(position);
    }
    // Needed when the local values were kept, as the same local placement now means another world
    // placement.
    MarkDirty();
    // Under a destroyed parent the object is destroyed with it, from now on.
    if (parent && !parent->m_owner.IsAlive())
        m_owner.MarkSubtreeDead();
    if (newScene)
        m_owner.MoveToScene(*newScene);
    m_owner.RefreshActiveInHierarchy();
}

void Transform::AdoptChild(GameObjectPtr child)
{
    // The reference stays valid after the move below, which transfers the pointer and leaves the
    // object where it is.
    Transform& t = child->GetTransform();
    t.m_parent = this;
    m_children.push_back(std::move(child));
    t.MarkDirty();
}

} // namespace engine
