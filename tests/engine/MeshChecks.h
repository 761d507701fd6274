#pragma once

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::testing {

// Vertex ids after welding positions that agree to 1e-4, so hard edges (split vertices) count as
// shared.
inline std::vector<int> WeldedIds(const Mesh& mesh)
{
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : mesh.Positions()) {
        const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        const auto [it, added] = ids.try_emplace(key, static_cast<int>(ids.size()));
        out.push_back(it->second);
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

} // namespace engine::testing
