#pragma once

#include <array>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a camera's view volume, for culling. A point p is inside a plane when
// Dot(normal, p) + distance >= 0.
class Frustum {
public:
    struct Plane {
        Vector3 normal;
        float distance = 0.0f;
        float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    };
    enum class Test { Outside, Intersects, Inside };

    Frustum() = default;
    // The planes of a view-projection matrix whose clip depth runs from -1 to +1.
    static Frustum FromViewProjection(const Matrix4x4& viewProjection);

    // Where a box lies; a box near an edge of the volume may be reported as intersecting although
    // it is just outside (the test is conservative: it never culls what can be seen).
    Test TestBounds(const Bounds& box) const;
    bool IsVisible(const Bounds& box) const { return TestBounds(box) != Test::Outside; }
    bool Contains(Vector3 p) const;

    // Left, right, bottom, top, near, far.
    const std::array<Plane, 6>& Planes() const { return m_planes; }

private:
    std::array<Plane, 6> m_planes{};
};

} // namespace engine
