#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

// A mesh's copy on the GPU: vertex array, vertex and index buffers.
struct GlMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
};

// Meshes uploaded once and kept by Mesh::Id() (an address may be reused once a mesh is freed).
// Each vertex array also reads per-instance matrices (attributes 3 to 6) from the instance buffer
// handed in; PointInstances aims them at a batch's first matrix before its draw.
class GlMeshCache {
public:
    explicit GlMeshCache(unsigned instanceBuffer) : m_instanceBuffer(instanceBuffer) {}
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // The GPU copy of `mesh`, uploaded on first use.
    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Binds the mesh's vertex array with its instance matrices starting at matrix `firstInstance`.
    void PointInstances(const GlMesh& mesh, std::size_t firstInstance) const;
    // Frees the copies of meshes nobody holds any more.
    void Sweep();
    std::size_t Size() const { return m_meshes.size(); }

private:
    struct Entry {
        GlMesh gl;
        std::weak_ptr<const Mesh> owner;
    };

    static GlMesh Upload(const Mesh& mesh, unsigned instanceBuffer);
    static void Free(const GlMesh& mesh);

    unsigned m_instanceBuffer;
    std::unordered_map<std::uint64_t, Entry> m_meshes;
};

} // namespace engine
