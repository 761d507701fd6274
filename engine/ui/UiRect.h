#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y grows upward).
struct UiRect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const
    {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // Whether the two share some area; rectangles that only touch along an edge do not.
    bool Overlaps(const UiRect& o) const
    {
        return min.x < o.Max().x && o.min.x < Max().x && min.y < o.Max().y && o.min.y < Max().y;
    }
};

} // namespace engine
