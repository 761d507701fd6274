#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned bounding box. An empty box (the default) contains nothing and grows from the
// first point put into it.
struct Bounds {
    Vector3 min{1, 1, 1};
    Vector3 max{-1, -1, -1};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 min_, Vector3 max_) : min(min_), max(max_) {}
    static Bounds FromCenterAndSize(Vector3 center, Vector3 size);

    constexpr bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    constexpr Vector3 Center() const { return (min + max) * 0.5f; }
    constexpr Vector3 Size() const { return max - min; }
    constexpr Vector3 Extents() const { return (max - min) * 0.5f; }

    // Grows the box to hold `p` (or the other box).
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& other) const;
    // The smallest box that holds this box transformed by `matrix` (an affine placement).
    Bounds Transformed(const Matrix4x4& matrix) const;

    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
