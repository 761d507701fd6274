#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/demolition/ConvexFracture.h"
#include "engine/demolition/DemolitionType.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// Makes its object breakable. Demolish() hides the object and puts fragment objects in its
// place: pieces of its MeshRenderer's (convex) mesh with the same material, each with a Fragment
// and a body from the FragmentPhysics service. The fragments live under one root object until
// RemoveFragments() or until this component is destroyed.
class Fracture : public Cloneable<Fracture> {
public:
    Fracture() = default;
    // A copy takes the settings (and the prepared pieces), not the fragments.
    Fracture(const Fracture& other);

    DemolitionType GetDemolitionType() const { return m_type; }
    void SetDemolitionType(DemolitionType type) { m_type = type; }
    int FragmentCount() const { return m_count; }
    // Clamped to ConvexFracture's range (8 to 40).
    void SetFragmentCount(int count);
    std::uint64_t Seed() const { return m_seed; }
    void SetSeed(std::uint64_t seed) { m_seed = seed; }
    // The mass of the whole object; each fragment gets its share by volume.
    float Mass() const { return m_mass; }
    void SetMass(float kilograms) { m_mass = kilograms > 0.0f ? kilograms : 1e-3f; }

    // Cuts the pieces ahead of time, so Demolish costs only the object creation. Optional.
    bool Prepare();
    // Breaks the object now. Returns false, changing nothing, when the demolition type is None,
    // when it is broken already, or when there is no closed mesh to break (an error line).
    bool Demolish();
    bool IsFractured() const { return m_fractured; }

    // The fragment objects still alive, in piece order.
    std::vector<GameObject*> Fragments() const;
    // The object holding the fragments; nullptr before Demolish and after RemoveFragments.
    GameObject* FragmentRoot() const { return m_root.Get(); }
    // Destroys every fragment object of this fracture. The original stays hidden.
    void RemoveFragments();

protected:
    void OnDestroy() override;

private:
    struct Pieces {
        std::uint64_t sourceId = 0;  // Mesh::Id of what was cut
        int count = 0;
        std::uint64_t seed = 0;
        std::vector<std::shared_ptr<const Mesh>> meshes;
        std::vector<ConvexFracture::Fragment> fragments;  // offsets and volumes; meshes moved out
        double totalVolume = 0.0;
    };

    std::shared_ptr<const Pieces> PiecesFor(const Mesh& mesh);

    DemolitionType m_type = DemolitionType::Runtime;
    int m_count = 16;
    std::uint64_t m_seed = 1;
    float m_mass = 1.0f;
    bool m_fractured = false;
    std::shared_ptr<const Pieces> m_pieces;
    Ref<GameObject> m_root;
    std::vector<Ref<GameObject>> m_fragments;
};

} // namespace engine
