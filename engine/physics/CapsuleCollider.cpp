/*
 * Describes a capsule from radius, height and axis under a given scale; each setter reports the
 * change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    // Keeps the axis a valid index into the scale array in Shape: 5 becomes 2.
    m_direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape(Vector3 scale) const
{
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const int along = m_direction;
    // The radius follows the larger of the two cross axes, the height the axis itself.
    const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    ShapeDesc shape;
    shape.type = ShapeType::Capsule;
    shape.center = Vector3::Scale(Center(), scale);
    shape.axis = along;
    shape.radius = std::fabs(m_radius) * across;
    // The height includes both round ends, so it cannot fall below the diameter: radius 0.5 with
    // height 0.8 gives 1.0, a sphere.
    shape.height = std::max(std::fabs(m_height) * s[along], 2.0f * shape.radius);
    return shape;
}

} // namespace engine
