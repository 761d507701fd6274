#include "engine/render/ViewVolume.h"

#include <cmath>

namespace engine {
namespace {

// Points this close outside either solid still count as inside: the corners of the overlap lie
// on both surfaces and rounding puts some a hair outside.
constexpr float kOnSurface = 1e-3f;

std::array<Vector3, 8> BoxCorners(const Bounds& box)
{
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                                (i & 4) ? box.max.z : box.min.z};
    return corners;
}

// Calls `visit(a, b)` for the twelve edges of a solid whose eight corners are numbered by three
// bits (corners that differ in one bit share an edge).
template <class Visit>
void ForEachEdge(const std::array<Vector3, 8>& corners, Visit visit)
{
    for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
            if (!(i & bit))
                visit(corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i | bit)]);
}

// Where the segment from a to b crosses the plane on which `distance` is zero, given the
// distances of its ends; nothing when both ends lie on one side.
template <class Visit>
void EdgeCrossing(Vector3 a, Vector3 b, float da, float db, Visit visit)
{
    if ((da < 0.0f) == (db < 0.0f) || da == db)
        return;
    visit(a + (b - a) * (da / (da - db)));
}

float Coordinate(Vector3 v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool NearlyInside(const Bounds& box, Vector3 p)
{
    return p.x >= box.min.x - kOnSurface && p.x <= box.max.x + kOnSurface && p.y >= box.min.y - kOnSurface &&
           p.y <= box.max.y + kOnSurface && p.z >= box.min.z - kOnSurface && p.z <= box.max.z + kOnSurface;
}

bool NearlyInside(const Frustum& frustum, Vector3 p)
{
    for (const Frustum::Plane& plane : frustum.Planes())
        if (plane.SignedDistance(p) < -kOnSurface)
            return false;
    return true;
}

} // namespace

ViewVolume::ViewVolume(const Matrix4x4& viewProjection)
    : m_frustum(Frustum::FromViewProjection(viewProjection))
{
    const Matrix4x4 toWorld = viewProjection.Inverse();
    for (int i = 0; i < 8; ++i)
        m_corners[static_cast<std::size_t>(i)] =
            toWorld.MultiplyPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
}

Bounds ViewVolume::OverlapIn(const Bounds& box, const Matrix4x4& toSpace) const
{
    Bounds result;
    if (box.IsEmpty() || !m_frustum.IsVisible(box))
        return result;
    // The overlap of two convex solids is convex; its corners are corners of one solid inside the
    // other, or where an edge of one passes through a face of the other.
    const auto keep = [&](Vector3 p) {
        if (NearlyInside(box, p) && NearlyInside(m_frustum, p))
            result.Encapsulate(toSpace.MultiplyPoint(p));
    };
    const std::array<Vector3, 8> boxCorners = BoxCorners(box);
    for (const Vector3& p : m_corners)
        keep(p);
    for (const Vector3& p : boxCorners)
        keep(p);
    ForEachEdge(m_corners, [&](Vector3 a, Vector3 b) {
        for (int axis = 0; axis < 3; ++axis)
            for (const float side : {Coordinate(box.min, axis), Coordinate(box.max, axis)})
                EdgeCrossing(a, b, Coordinate(a, axis) - side, Coordinate(b, axis) - side, keep);
    });
    ForEachEdge(boxCorners, [&](Vector3 a, Vector3 b) {
        for (const Frustum::Plane& plane : m_frustum.Planes())
            EdgeCrossing(a, b, plane.SignedDistance(a), plane.SignedDistance(b), keep);
    });
    return result;
}

} // namespace engine
