#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// One corner of a user-interface quad: screen pixels (origin top-left, y down), texture
// coordinates (origin top-left) and colour.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// A run of triangles that share one texture: one draw call. An empty texture name is plain colour.
struct UiBatch {
    std::string texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The user interface of a frame as triangles in draw order, grouped into texture runs.
class UiDrawList {
public:
    void Clear();
    // Adds a quad (corners in order: top-left, top-right, bottom-right, bottom-left) and merges it
    // into the last batch when the texture is the same.
    void AddQuad(const std::string& texture, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                 Color color);
    // Adds a convex polygon as a triangle fan (used by radial fills).
    void AddFan(const std::string& texture, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                Color color);

    const std::vector<UiVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    const std::vector<UiBatch>& Batches() const { return m_batches; }

private:
    UiBatch& BatchFor(const std::string& texture);

    std::vector<UiVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<UiBatch> m_batches;
};

} // namespace engine
