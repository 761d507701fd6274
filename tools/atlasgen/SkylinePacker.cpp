/*
 * Keeps the outline of the filled area as segments from left to right and sets new rectangles
 * against it. Insert asks FitAt about the left end of each segment, takes the smallest y, and lets
 * Add update the outline. The segments cover the whole width without gaps or overlaps, which FitAt
 * and Add rely on.
 */
#include "tools/atlasgen/SkylinePacker.h"

#include <algorithm>

namespace atlasgen {

SkylinePacker::SkylinePacker(int width, int height) : m_width(width), m_height(height), m_skyline{{0, 0, width}} {}

std::optional<int> SkylinePacker::FitAt(std::size_t index, int w, int h) const
{
    const int x = m_skyline[index].x;
    if (x + w > m_width)
        return std::nullopt;
    int y = 0;
    int left = w;
    for (std::size_t i = index; left > 0 && i < m_skyline.size(); ++i) {
        // The deepest segment spanned decides: over y 10 and y 25 the rectangle sits at 25, and
        // the space above it is lost.
        y = std::max(y, m_skyline[i].y);
        left -= m_skyline[i].width;
    }
    if (y + h > m_height)
        return std::nullopt;
    return y;
}

std::optional<SkylinePacker::Place> SkylinePacker::Insert(int w, int h)
{
    std::optional<std::size_t> best;
    int bestY = 0;
    for (std::size_t i = 0; i < m_skyline.size(); ++i) {
        const auto y = FitAt(i, w, h);
        // Strictly less, so a tie keeps the leftmost place.
        if (y && (!best || *y < bestY)) {
            best = i;
            bestY = *y;
        }
    }
    if (!best)
        return std::nullopt;
    const int x = m_skyline[*best].x;
    Add(*best, x, bestY, w, h);
    return Place{x, bestY};
}

void SkylinePacker::Add(std::size_t index, int x, int y, int w, int h)
{
    m_skyline.insert(m_skyline.begin() + static_cast<std::ptrdiff_t>(index), Segment{x, y + h, w});
    // Cut the segments the new one covers.
    for (std::size_t i = index + 1; i < m_skyline.size();) {
        Segment& s = m_skyline[i];
        const int end = x + w;
        if (s.x >= end)
            break;
        // If the new one ends at 40, a segment from 30 to 50 loses 10 and starts at 40.
        const int cut = std::min(end - s.x, s.width);
        s.x += cut;
        s.width -= cut;
        if (s.width <= 0)
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
        else
            break;
    }
    // Merge neighbours of one height.
    for (std::size_t i = 0; i + 1 < m_skyline.size();) {
        if (m_skyline[i].y == m_skyline[i + 1].y) {
            m_skyline[i].width += m_skyline[i + 1].width;
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
}

} // namespace atlasgen
