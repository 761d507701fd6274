/*
 * Builds triangle meshes from checked arrays, moves them without leaving two holders of one id,
 * and integrates over their triangles for volume and centroid. The checks in Create are what let
 * Volume and Centroid index the positions with no test of their own. Both walk the index list
 * three at a time and work in local space.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

// Counts up before returning, so the first id is 1 and 0 stays free for default-built and
// moved-from meshes. The atomic gives threads that create meshes at the same time different ids.
std::uint64_t NextMeshId()
{
    static std::atomic<std::uint64_t> s_next{0};
    return ++s_next;
}

} // namespace

// Moving a number or a box merely copies it, so the id and bounds are exchanged for empty values;
// otherwise the source would still claim contents it gave away.
Mesh::Mesh(Mesh&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)),
      m_name(std::move(other.m_name)),
      m_positions(std::move(other.m_positions)),
      m_normals(std::move(other.m_normals)),
      m_uvs(std::move(other.m_uvs)),
      m_indices(std::move(other.m_indices)),
      m_bounds(std::exchange(other.m_bounds, Bounds{}))
{
}

Mesh& Mesh::operator=(Mesh&& other) noexcept
{
    // Moving a vector or string onto itself leaves its contents unspecified, so self-assignment
    // must skip the body.
    if (this != &other) {
        m_id = std::exchange(other.m_id, 0);
        m_name = std::move(other.m_name);
        m_positions = std::move(other.m_positions);
        m_normals = std::move(other.m_normals);
        m_uvs = std::move(other.m_uvs);
        m_indices = std::move(other.m_indices);
        m_bounds = std::exchange(other.m_bounds, Bounds{});
    }
    return *this;
}

Result<Mesh> Mesh::Create(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<TexCoord> uvs,
                          std::vector<std::uint32_t> indices, std::string name)
{
    if (normals.size() != positions.size() || uvs.size() != positions.size())
        return Result<Mesh>::Failure(fmt::format("Mesh '{0}': {1} positions, {2} normals and {3} uvs differ in count",
                                                 name, positions.size(), normals.size(), uvs.size()));
    if (indices.size() % 3 != 0)
        return Result<Mesh>::Failure(
            fmt::format("Mesh '{0}': {1} indices are not whole triangles", name, indices.size()));
    for (const std::uint32_t i : indices)
        if (i >= positions.size())
            return Result<Mesh>::Failure(
                fmt::format("Mesh '{0}': index {1} is past the {2} vertices", name, i, positions.size()));
    Mesh mesh;
    mesh.m_id = NextMeshId();
    mesh.m_name = std::move(name);
    mesh.m_positions = std::move(positions);
    mesh.m_normals = std::move(normals);
    mesh.m_uvs = std::move(uvs);
    mesh.m_indices = std::move(indices);
    // The parameter has been moved from by now, so the loop must read the member.
    for (const Vector3& p : mesh.m_positions)
        mesh.m_bounds.Encapsulate(p);
    return mesh;
}

double Mesh::Volume() const
{
    // Sum of signed tetrahedra from the origin; faces whose Cross(b - a, c - a) points outward
    // count positive.
    double six = 0.0;
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const Vector3 a = m_positions[m_indices[t]];
        const Vector3 b = m_positions[m_indices[t + 1]];
        const Vector3 c = m_positions[m_indices[t + 2]];
        // For the corners (1,0,0), (0,1,0), (0,0,1) the product is 1, six times that tetrahedron's
        // volume of 1/6.
        six += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, c)));
    }
    return six / 6.0;
}

Vector3 Mesh::Centroid() const
{
    double six = 0.0;
    double cx = 0.0, cy = 0.0, cz = 0.0;
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const Vector3 a = m_positions[m_indices[t]];
        const Vector3 b = m_positions[m_indices[t + 1]];
        const Vector3 c = m_positions[m_indices[t + 2]];
        const double v = Vector3::Dot(a, Vector3::Cross(b, c));
        six += v;
        const Vector3 s = a + b + c;
        cx += v * s.x;
        cy += v * s.y;
        cz += v * s.z;
    }
    // A flat or empty mesh has no volume to divide by. An inside-out mesh passes with a negative
    // sum, whose sign cancels in the division.
    if (six > -1e-12 && six < 1e-12)
        return m_bounds.IsEmpty() ? Vector3::Zero() : m_bounds.Center();
    // A tetrahedron with one corner at the origin has its centre at (a + b + c) / 4, hence the 4.
    // With the unit corners, v = 1 and s = (1,1,1) give (0.25, 0.25, 0.25).
    const double k = 1.0 / (4.0 * six);
    return {static_cast<float>(cx * k), static_cast<float>(cy * k), static_cast<float>(cz * k)};
}

} // namespace engine
