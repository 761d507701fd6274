/*
 * Generates box, rounded box, cylinder, plane and sphere meshes centred on the origin. Each
 * generator feeds a local Builder: it adds vertices, keeps the indices it gets back, joins them
 * into quads or triangles and ends with Build, which passes the arrays to Mesh::Create. Triangles
 * are turned to agree with their vertex normals, so a generator must get the normals right but may
 * list corners in either direction round a face. Vertices are doubled where adjoining surfaces
 * need different normals or texture coordinates.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles; each triangle is wound so that it faces the way its vertex
// normals point, which keeps the generators free of winding bookkeeping.
class Builder {
public:
    // Grows the three arrays together, which keeps their sizes equal as Mesh::Create demands. The
    // returned index is what Triangle and Quad take, so vertices must exist before the faces that
    // use them.
    std::uint32_t Vertex(Vector3 p, Vector3 n, TexCoord uv)
    {
        m_positions.push_back(p);
        m_normals.push_back(n);
        m_uvs.push_back(uv);
        return static_cast<std::uint32_t>(m_positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const Vector3 pa = m_positions[a];
        const Vector3 face = Vector3::Cross(m_positions[b] - pa, m_positions[c] - pa);
        const Vector3 smooth = m_normals[a] + m_normals[b] + m_normals[c];
        // Swapping two corners reverses the cross product. The three normals are summed so that on
        // a curved surface the average direction decides, not one corner.
        if (Vector3::Dot(face, smooth) < 0.0f)
            std::swap(b, c);
        m_indices.insert(m_indices.end(), {a, b, c});
    }

    // a, b, c, d go round the quad. A bent quad is split along the diagonal that keeps the surface
    // convex (the other one would leave a dent).
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        const Vector3 pa = m_positions[a];
        Vector3 n = Vector3::Cross(m_positions[b] - pa, m_positions[c] - pa);
        if (Vector3::Dot(n, m_normals[a] + m_normals[b] + m_normals[c]) < 0.0f)
            n = -n;
        // With n pointing outward, a positive product means d stands above the plane of a, b, c.
        // Folding along a-c would then make a valley, so the fold goes along b-d. A flat quad
        // gives about zero, and either diagonal will do.
        if (Vector3::Dot(n, m_positions[d] - pa) > 0.0f) {
            Triangle(a, b, d);
            Triangle(b, c, d);
        } else {
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    }

    // Moves the arrays out, so a Builder is good for one mesh. The result is unwrapped without a
    // check because whole triangles over existing vertices pass the tests in Create.
    Mesh Build(std::string name)
    {
        return std::move(Mesh::Create(std::move(m_positions), std::move(m_normals), std::move(m_uvs),
                                      std::move(m_indices), std::move(name))
                             .Value());
    }

private:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<TexCoord> m_uvs;
    std::vector<std::uint32_t> m_indices;
};

// Lets the box generators treat x, y and z alike by number; anything other than 0 or 1 means z.
float& Axis(Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float Axis(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Grid coordinates along one side of a rounded box: the rounding's steps at both ends, packed
// closer together towards the edge so the arc is evenly lit.
std::vector<float> RoundedCoordinates(float half, float radius, int segments)
{
    std::vector<float> out;
    const float inner = half - radius;
    // For half 0.5, radius 0.1 and 3 segments this gives -0.5, -0.487, -0.45, -0.4, and the second
    // loop mirrors it from 0.4 to 0.5: 8 coordinates. When the radius takes up the whole half, the
    // second loop skips its first step and 7 remain, which avoids a strip of zero width.
    for (int k = segments; k >= 0; --k)
        out.push_back(-inner - radius * std::sin(static_cast<float>(k) / static_cast<float>(segments) * kPi / 2));
    // With no flat part left the two halves meet in one coordinate.
    for (int k = inner > 1e-6f ? 0 : 1; k <= segments; ++k)
        out.push_back(inner + radius * std::sin(static_cast<float>(k) / static_cast<float>(segments) * kPi / 2));
    return out;
}

} // namespace

Mesh Primitives::Box(Vector3 size)
{
    Builder b;
    const Vector3 half = size * 0.5f;
    // Every face gets its own four corners, so normals stay flat and edges sharp: 24 vertices and
    // 12 triangles in all.
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {1.0f, -1.0f}) {
            Vector3 n;
            Axis(n, axis) = sign;
            // The two axes that span the face follow in cyclic order: for y (1) they are z (2) and
            // x (0).
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            std::uint32_t corner[4];
            // The signs go round the square, as Quad requires; row by row order would make the
            // quad cross itself.
            const float us[4] = {-1, 1, 1, -1};
            const float vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                Vector3 p;
                Axis(p, axis) = sign * Axis(half, axis);
                Axis(p, ua) = us[i] * Axis(half, ua);
                Axis(p, va) = vs[i] * Axis(half, va);
                corner[i] = b.Vertex(p, n, {(us[i] + 1) / 2, (vs[i] + 1) / 2});
            }
            b.Quad(corner[0], corner[1], corner[2], corner[3]);
        }
    return b.Build("Box");
}

Mesh Primitives::RoundedBox(Vector3 size, float radius, int segments)
{
    const Vector3 half = size * 0.5f;
    // A radius beyond the smallest half extent would turn the inner box inside out.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // Without a radius a surface point and its core coincide, leaving no direction for the normal.
    // The mesh returned here is named "Box".
    if (radius <= 1e-6f)
        return Box(size);
    segments = std::max(segments, 1);
    const Vector3 inner = half - Vector3{radius, radius, radius};
    std::vector<float> coords[3];
    for (int axis = 0; axis < 3; ++axis)
        coords[axis] = RoundedCoordinates(Axis(half, axis), radius, segments);

    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {1.0f, -1.0f}) {
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            const std::size_t nu = coords[ua].size();
            const std::size_t nv = coords[va].size();
            std::vector<std::uint32_t> grid;
            for (std::size_t j = 0; j < nv; ++j)
                for (std::size_t i = 0; i < nu; ++i) {
                    // A point of the sharp box, pulled onto the rounded surface around the inner box.
                    Vector3 p;
                    Axis(p, axis) = sign * Axis(half, axis);
                    Axis(p, ua) = coords[ua][i];
                    Axis(p, va) = coords[va][j];
                    Vector3 core;
                    for (int k = 0; k < 3; ++k)
                        Axis(core, k) = std::clamp(Axis(p, k), -Axis(inner, k), Axis(inner, k));
                    // Along the face's axis p lies a full radius outside the inner box, so the
                    // difference is never zero. For a unit box with radius 0.1, the corner (0.5,
                    // 0.5, 0.5) has its core at (0.4, 0.4, 0.4) and lands at about 0.458 on each
                    // axis.
                    const Vector3 n = (p - core).Normalized();
                    const TexCoord uv{static_cast<float>(i) / static_cast<float>(nu - 1),
                                      static_cast<float>(j) / static_cast<float>(nv - 1)};
                    grid.push_back(b.Vertex(core + n * radius, n, uv));
                }
            // The grid is stored row by row with nu points to a row, so j * nu + i is point i of
            // row j.
            for (std::size_t j = 0; j + 1 < nv; ++j)
                for (std::size_t i = 0; i + 1 < nu; ++i)
                    b.Quad(grid[j * nu + i], grid[j * nu + i + 1], grid[(j + 1) * nu + i + 1], grid[(j + 1) * nu + i]);
        }
    return b.Build("RoundedBox");
}

Mesh Primitives::Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    std::vector<std::uint32_t> bottom, top, capBottom, capTop;
    // The side has one column more than it has segments: the last repeats the first place with u =
    // 1, so the texture does not run backwards across the closing quad. The caps need no such seam
    // and stop one earlier. They have vertices of their own because their normals point along y.
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        const float a = t * 2 * kPi;
        const Vector3 dir{std::cos(a), 0, std::sin(a)};
        bottom.push_back(b.Vertex(dir * radius + Vector3{0, -h, 0}, dir, {t, 0}));
        top.push_back(b.Vertex(dir * radius + Vector3{0, h, 0}, dir, {t, 1}));
        if (s < segments) {
            const TexCoord capUv{0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f};
            capBottom.push_back(b.Vertex(dir * radius + Vector3{0, -h, 0}, {0, -1, 0}, capUv));
            capTop.push_back(b.Vertex(dir * radius + Vector3{0, h, 0}, {0, 1, 0}, capUv));
        }
    }
    for (int s = 0; s < segments; ++s)
        b.Quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    const std::uint32_t centreBottom = b.Vertex({0, -h, 0}, {0, -1, 0}, {0.5f, 0.5f});
    const std::uint32_t centreTop = b.Vertex({0, h, 0}, {0, 1, 0}, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        // The last cap triangle wraps round to the first rim vertex. Both caps list their corners
        // in the same order, and Triangle flips the one that would face inward.
        const int next = (s + 1) % segments;
        b.Triangle(centreBottom, capBottom[s], capBottom[next]);
        b.Triangle(centreTop, capTop[s], capTop[next]);
    }
    return b.Build("Cylinder");
}

Mesh Primitives::Plane(float width, float depth, int segments)
{
    segments = std::max(segments, 1);
    Builder b;
    // Cells need one more point than their number per side: 2 segments give 9 vertices and 8
    // triangles. All normals point up, so the plane has a front face on top only.
    const auto n = static_cast<std::size_t>(segments) + 1;
    std::vector<std::uint32_t> grid;
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float v = static_cast<float>(j) / static_cast<float>(segments);
            grid.push_back(b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v}));
        }
    for (std::size_t j = 0; j + 1 < n; ++j)
        for (std::size_t i = 0; i + 1 < n; ++i)
            b.Quad(grid[j * n + i], grid[j * n + i + 1], grid[(j + 1) * n + i + 1], grid[(j + 1) * n + i]);
    return b.Build("Plane");
}

Mesh Primitives::Sphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    // The first and last rows are drawn as pole fans, so at least two rows are needed. With 24
    // segments and 16 rings there are 425 vertices and 720 triangles.
    rings = std::max(rings, 2);
    Builder b;
    const auto cols = static_cast<std::size_t>(segments) + 1;
    std::vector<std::uint32_t> grid;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = v * kPi;
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float phi = j == segments ? 0.0f : u * 2 * kPi;  // the seam meets exactly
            // Exact poles, so the pole triangles share one point.
            const float st = (i == 0 || i == rings) ? 0.0f : std::sin(theta);
            const Vector3 n{st * std::cos(phi), std::cos(theta), st * std::sin(phi)};
            // Rows run from the top pole down while v is flipped, so the texture's v is 1 at the
            // top. Each pole is stored once per column, since every copy has its own u.
            grid.push_back(b.Vertex(n * radius, n, {u, 1 - v}));
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = grid[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j)];
            const std::uint32_t bb = grid[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(j) + 1];
            const std::uint32_t c = grid[static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j) + 1];
            const std::uint32_t d = grid[static_cast<std::size_t>(i + 1) * cols + static_cast<std::size_t>(j)];
            // In the top row a and bb are the same point, and in the bottom row c and d are. One
            // triangle per cell is enough there; a second would have no area.
            if (i == 0)
                b.Triangle(a, c, d);
            else if (i == rings - 1)
                b.Triangle(a, bb, c);
            else
                b.Quad(a, bb, c, d);
        }
    return b.Build("Sphere");
}

} // namespace engine
