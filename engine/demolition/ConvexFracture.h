#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// Breaks a closed convex mesh into convex fragments by seeded recursive plane cuts: the largest
// piece is cut next, by a plane of random direction near its centre. Every fragment is a closed
// mesh with outward normals; the faces of the original keep their normals and texture
// coordinates, the new inner faces are flat. The same mesh, count and seed give the same
// fragments on every machine.
class ConvexFracture {
public:
    static constexpr int kMinFragments = 8;
    static constexpr int kMaxFragments = 40;

    struct Fragment {
        Mesh mesh;       // centred on `offset`
        Vector3 offset;  // the fragment's centre of volume in the source mesh's space
        double volume = 0.0;
    };

    // `count` is clamped to kMinFragments..kMaxFragments. Fails for a mesh that encloses no volume.
    static Result<std::vector<Fragment>> Split(const Mesh& mesh, int count, std::uint64_t seed);
};

} // namespace engine
