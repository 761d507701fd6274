/*
 * Replaces an object with separate fragment objects cut from its mesh, and removes them again.
 * Prepare and Demolish both go through PiecesFor, which caches the cut pieces so that a prepared
 * object does not pay for the cutting twice. Demolish builds the fragments under an inactive root,
 * switches it on and then hides the original. Both the root and the fragments are tracked through
 * Ref.
 */
#include "engine/demolition/Fracture.h"

#include <algorithm>

#include "engine/core/FailWith.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/demolition/Fragment.h"
#include "engine/demolition/FragmentPhysics.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Copies share the prepared pieces, which are const. The fractured flag, root and fragment list
// start at their defaults, so a copy of a broken object can itself be demolished.
Fracture::Fracture(const Fracture& other)
    : Cloneable<Fracture>(other),
      m_type(other.m_type),
      m_count(other.m_count),
      m_seed(other.m_seed),
      m_mass(other.m_mass),
      m_pieces(other.m_pieces)
{
}

void Fracture::SetFragmentCount(int count)
{
    m_count = std::clamp(count, ConvexFracture::kMinFragments, ConvexFracture::kMaxFragments);
}

std::shared_ptr<const Fracture::Pieces> Fracture::PiecesFor(const Mesh& mesh)
{
    // The cache holds one result, valid for one mesh id, count and seed. Changing a setting and
    // calling again cuts anew.
    if (m_pieces && m_pieces->sourceId == mesh.Id() && m_pieces->count == m_count && m_pieces->seed == m_seed)
        return m_pieces;
    auto split = ConvexFracture::Split(mesh, m_count, m_seed);
    if (!split)
        return FailWith(std::shared_ptr<const Pieces>{}, "Fracture on '{0}': {1}", GetGameObject().Name(),
                        split.Error());
    auto pieces = std::make_shared<Pieces>();
    pieces->sourceId = mesh.Id();
    pieces->count = m_count;
    pieces->seed = m_seed;
    for (ConvexFracture::Fragment& f : *split) {
        pieces->totalVolume += f.volume;
        // The mesh moves into shared ownership so that renderers can use it without a copy; the
        // emptied fragment keeps its offset and volume.
        pieces->meshes.push_back(std::make_shared<const Mesh>(std::move(f.mesh)));
        f.mesh = Mesh{};
    }
    pieces->fragments = std::move(*split);
    m_pieces = std::move(pieces);
    return m_pieces;
}

bool Fracture::Prepare()
{
    const MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->GetMesh())
        return FailWith(false, "Fracture on '{0}': no MeshRenderer with a mesh to break", GetGameObject().Name());
    return PiecesFor(*renderer->GetMesh()) != nullptr;
}

bool Fracture::Demolish()
{
    if (m_type == DemolitionType::None || m_fractured || !IsAlive())
        return false;
    const MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>();
    // Runs before any object is created, so a failure leaves the scene unchanged. It also rejects
    // a missing renderer, which is why `renderer` is used unchecked below.
    if (!Prepare())
        return false;
    const std::shared_ptr<const Pieces> pieces = m_pieces;
    GameObject& original = GetGameObject();
    const Transform& placement = original.GetTransform();
    const Quaternion rotation = placement.Rotation();
    const Vector3 scale = placement.LossyScale();

    GameObject& root = GameObject::Create(original.Name() + " fragments");
    m_root = &root;
    // Built while the root is switched off, so each fragment's body is made once, with its
    // final shape and mass, when the root comes on.
    root.SetActive(false);
    FragmentPhysics& physics = FragmentPhysics::Current();
    for (std::size_t i = 0; i < pieces->meshes.size(); ++i) {
        const ConvexFracture::Fragment& piece = pieces->fragments[i];
        GameObject& fragment = GameObject::Create(original.Name() + " fragment " + std::to_string(i));
        fragment.SetLayer(original.Layer());
        fragment.GetTransform().SetParent(&root.GetTransform(), false);
        // The offset is in mesh space; TransformPoint applies the original's placement to it.
        fragment.GetTransform().SetLocalPosition(placement.TransformPoint(piece.offset));
        fragment.GetTransform().SetLocalRotation(rotation);
        fragment.GetTransform().SetLocalScale(scale);
        fragment.AddComponent<MeshRenderer>(pieces->meshes[i], renderer->GetMaterial());
        // With a mass of 10 and a piece holding 2 of 8 volume units, the fragment gets 2.5.
        const auto mass = static_cast<float>(m_mass * piece.volume / pieces->totalVolume);
        fragment.AddComponent<Fragment>(this, piece.volume, mass);
        // Must follow the MeshRenderer, since a physics backend may size its collider from the
        // mesh.
        physics.AttachBody(fragment, mass);
        m_fragments.emplace_back(&fragment);
    }
    root.SetActive(true);
    // RemoveFragments does not reset this, so an object breaks only once.
    m_fractured = true;
    original.SetActive(false);
    return true;
}

std::vector<GameObject*> Fracture::Fragments() const
{
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& f : m_fragments)
        if (GameObject* object = f.Get())
            alive.push_back(object);
    return alive;
}

void Fracture::RemoveFragments()
{
    // Fragments moved out from under the root go too.
    for (GameObject* fragment : Fragments())
        Destroy(*fragment);
    if (GameObject* root = m_root.Get())
        Destroy(*root);
    m_fragments.clear();
    m_root = nullptr;
}

// The root is not parented to the original, so it has to be destroyed explicitly.
void Fracture::OnDestroy()
{
    RemoveFragments();
}

} // namespace engine
