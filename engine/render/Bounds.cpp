/*
 * Builds, grows, tests and transforms axis-aligned boxes held as two corners. A box whose min
 * exceeds its max on some axis is empty, and its corners must not be used as real points, so
 * growing, intersecting and transforming check for that first. Contains needs no check, since no
 * point meets both limits of an inverted axis.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds Bounds::FromCenterAndSize(Vector3 center, Vector3 size)
{
    const Vector3 half = size * 0.5f;
    return {center - half, center + half};
}

void Bounds::Encapsulate(Vector3 p)
{
    if (IsEmpty()) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Encapsulate(const Bounds& other)
{
    if (other.IsEmpty())
        return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

bool Bounds::Contains(Vector3 p) const
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const
{
    if (IsEmpty() || o.IsEmpty())
        return false;
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const
{
    if (IsEmpty())
        return {};
    // The centre moves with the matrix; the half extents grow by the absolute linear part.
    const Vector3 c = matrix.MultiplyPoint3x4(Center());
    const Vector3 e = Extents();
    Vector3 half;
    for (int row = 0; row < 3; ++row) {
        // Absolute values keep the extents positive under rotation: a quarter turn about z makes
        // extents (2, 1, 0) into (1, 2, 0).
        const float h = std::fabs(matrix.At(row, 0)) * e.x + std::fabs(matrix.At(row, 1)) * e.y +
                        std::fabs(matrix.At(row, 2)) * e.z;
        (row == 0 ? half.x : row == 1 ? half.y : half.z) = h;
    }
    return {c - half, c + half};
}

} // namespace engine
