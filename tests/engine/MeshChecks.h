#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::testing {

// Vertex ids after welding positions closer than `tolerance`, so split vertices (hard edges,
// texture seams) count as one; distinct points, however close, stay distinct.
inline std::vector<int> WeldedIds(const Mesh& mesh, float tolerance = 1e-6f)
{
    using Cell = std::tuple<long, long, long>;
    std::map<Cell, std::vector<int>> grid;  // cell -> vertex indices that became ids
    std::vector<int> out;
    const auto& pos = mesh.Positions();
    const auto cell = [tolerance](float v) { return static_cast<long>(std::floor(v / tolerance)); };
    for (std::size_t i = 0; i < pos.size(); ++i) {
        const Vector3 p = pos[i];
        const Cell c{cell(p.x), cell(p.y), cell(p.z)};
        int found = -1;
        for (long dx = -1; dx <= 1 && found < 0; ++dx)
            for (long dy = -1; dy <= 1 && found < 0; ++dy)
                for (long dz = -1; dz <= 1 && found < 0; ++dz) {
                    const auto it = grid.find({std::get<0>(c) + dx, std::get<1>(c) + dy, std::get<2>(c) + dz});
                    if (it == grid.end())
                        continue;
                    for (const int j : it->second)
                        if ((pos[static_cast<std::size_t>(j)] - p).Magnitude() <= tolerance) {
                            found = out[static_cast<std::size_t>(j)];
                            break;
                        }
                }
        if (found < 0) {
            found = static_cast<int>(i);
            grid[c].push_back(static_cast<int>(i));
        }
        out.push_back(found);
    }
    return out;
}

// Empty when every edge is used once in each direction by non-degenerate triangles (a closed,
// consistently wound surface); otherwise the first fault found.
inline std::string ClosureFault(const Mesh& mesh)
{
    const std::vector<int> id = WeldedIds(mesh);
    const auto& idx = mesh.Indices();
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const int v[3] = {id[idx[t]], id[idx[t + 1]], id[idx[t + 2]]};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
            return "degenerate triangle " + std::to_string(t / 3);
        for (int k = 0; k < 3; ++k)
            ++edges[{v[k], v[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1)
            return "edge used " + std::to_string(count) + " times in one direction";
        if (!edges.contains({edge.second, edge.first}))
            return "open edge";
    }
    return {};
}

// Empty when every triangle faces away from `inside` (true for a convex solid around it) and
// every vertex normal is a unit vector on the side its triangle faces.
inline std::string NormalFault(const Mesh& mesh, Vector3 inside)
{
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const Vector3 mid = (a + b + c) / 3.0f;
        if (Vector3::Dot(face, mid - inside) <= 0.0f)
            return "triangle " + std::to_string(t / 3) + " faces inward";
        for (int k = 0; k < 3; ++k) {
            const Vector3 vn = n[idx[t + static_cast<std::size_t>(k)]];
            if (std::fabs(vn.Magnitude() - 1.0f) > 1e-3f)
                return "normal of length " + std::to_string(vn.Magnitude());
            if (Vector3::Dot(vn, face) <= 0.0f)
                return "vertex normal against triangle " + std::to_string(t / 3);
        }
    }
    return {};
}

// How far the worst vertex lies in front of a triangle's plane: 0 for a convex solid (a dent
// shows as a positive depth).
inline float ConvexityViolation(const Mesh& mesh)
{
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    float worst = 0.0f;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = p[idx[t]];
        const Vector3 n = Vector3::Cross(p[idx[t + 1]] - a, p[idx[t + 2]] - a).Normalized();
        for (const Vector3& q : p)
            worst = std::max(worst, Vector3::Dot(n, q - a));
    }
    return worst;
}

} // namespace engine::testing
