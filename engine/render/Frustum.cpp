/*
 * Extracts six clip planes from a view-projection matrix and tests boxes and points against them.
 * The normals point inwards, so a negative signed distance means outside that plane.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromViewProjection(const Matrix4x4& vp)
{
    // Each plane is the last row of the matrix plus or minus one of the others (Gribb and Hartmann).
    Frustum f;
    const auto row = [&vp](int r) { return std::array<float, 4>{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)}; };
    const auto w = row(3);
    int index = 0;
    for (int r = 0; r < 3; ++r)
        for (const float sign : {1.0f, -1.0f}) {
            const auto other = row(r);
            Vector3 n{w[0] + sign * other[0], w[1] + sign * other[1], w[2] + sign * other[2]};
            float d = w[3] + sign * other[3];
            const float length = n.Magnitude();
            // Normal and distance are scaled together, which keeps the plane in place and makes
            // SignedDistance a true length.
            if (length > 0.0f) {
                n = n / length;
                d /= length;
            }
            f.m_planes[static_cast<std::size_t>(index++)] = {n, d};
        }
    return f;
}

Frustum::Test Frustum::TestBounds(const Bounds& box) const
{
    if (box.IsEmpty())
        return Test::Outside;
    const Vector3 c = box.Center();
    const Vector3 e = box.Extents();
    Test result = Test::Inside;
    for (const Plane& plane : m_planes) {
        // How far the box extends from its centre along the plane's normal. With a reach of 3, a
        // centre at -1 straddles the plane and one at -4 is outside.
        const float reach = e.x * std::abs(plane.normal.x) + e.y * std::abs(plane.normal.y) +
                            e.z * std::abs(plane.normal.z);
        const float d = plane.SignedDistance(c);
        if (d + reach < 0.0f)
            return Test::Outside;
        // No return yet, since a later plane may still put the box outside.
        if (d - reach < 0.0f)
            result = Test::Intersects;
    }
    return result;
}

bool Frustum::Contains(Vector3 p) const
{
    for (const Plane& plane : m_planes)
        if (plane.SignedDistance(p) < 0.0f)
            return false;
    return true;
}

} // namespace engine
