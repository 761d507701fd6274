/*
 * Collects triangles in shared vertex and index arrays, split into batches that each cover a run
 * of indices with one texture.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear()
{
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

UiBatch& UiDrawList::BatchFor(const std::string& texture)
{
    // Only the last batch is compared, which keeps the painting order: textures A, B, A give three
    // batches.
    if (m_batches.empty() || m_batches.back().texture != texture)
        m_batches.push_back({texture, static_cast<std::uint32_t>(m_indices.size()), 0});
    return m_batches.back();
}

void UiDrawList::AddQuad(const std::string& texture, const std::array<Vector2, 4>& corners,
                         const std::array<Vector2, 4>& uvs, Color color)
{
    UiBatch& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (std::size_t i = 0; i < 4; ++i)
        m_vertices.push_back({corners[i], uvs[i], color});
    // Two triangles sharing the diagonal from corner 0 to corner 2; a second quad starts at base 4
    // and adds 4, 5, 6, 4, 6, 7.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m_indices.push_back(base + i);
    batch.indexCount += 6;
}

void UiDrawList::AddFan(const std::string& texture, const std::vector<Vector2>& points,
                        const std::vector<Vector2>& uvs, Color color)
{
    // Checked before BatchFor, so refused input leaves no empty batch.
    if (points.size() < 3 || uvs.size() != points.size())
        return;
    UiBatch& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        m_vertices.push_back({points[i], uvs[i], color});
    // Every triangle starts at the first point: 5 points give 3 triangles and 9 indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + i);
        m_indices.push_back(base + i + 1);
        batch.indexCount += 3;
    }
}

} // namespace engine
