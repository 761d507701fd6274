#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/TexCoord.h"

namespace engine {

// Triangle geometry in local space: one position, normal and texture coordinate per vertex, three
// indices per triangle. A front face winds clockwise seen from outside (the usual left-handed
// convention), so its outward normal is Cross(b - a, c - a); a GL backend sets glFrontFace(GL_CW).
// Meshes are immutable once built and shared (std::shared_ptr<const Mesh>) between renderers.
class Mesh {
public:
    Mesh() = default;
    // Copies share the id (the contents are the same and never change); a moved-from mesh is
    // empty with id 0.
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    // Builds a mesh from its arrays; fails when the arrays disagree in size, the index count is
    // not a multiple of 3 or an index points past the vertices.
    static Result<Mesh> Create(std::vector<Vector3> positions, std::vector<Vector3> normals,
                               std::vector<TexCoord> uvs, std::vector<std::uint32_t> indices, std::string name = {});

    // A number unique to the contents within the process, 0 for an empty mesh: a renderer can key
    // its GPU buffers by it (an address may be reused once a mesh is freed).
    std::uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    const std::vector<Vector3>& Positions() const { return m_positions; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<TexCoord>& Uvs() const { return m_uvs; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    std::size_t VertexCount() const { return m_positions.size(); }
    std::size_t TriangleCount() const { return m_indices.size() / 3; }
    // The box around every vertex, in local space.
    const Bounds& GetBounds() const { return m_bounds; }

    // The enclosed volume (positive for a closed mesh with outward faces).
    double Volume() const;
    // The centre of the enclosed volume; the bounds' centre when the volume is zero.
    Vector3 Centroid() const;

private:
    std::uint64_t m_id = 0;
    std::string m_name;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<TexCoord> m_uvs;
    std::vector<std::uint32_t> m_indices;
    Bounds m_bounds;
};

} // namespace engine
