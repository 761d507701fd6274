/*
 * Turns the radius and centre into a scaled shape for physics.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape(Vector3 scale) const
{
    // The sign is dropped: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    ShapeDesc shape;
    shape.type = ShapeType::Sphere;
    shape.center = Vector3::Scale(Center(), scale);
    shape.radius = std::fabs(m_radius) * s;
    return shape;
}

} // namespace engine
