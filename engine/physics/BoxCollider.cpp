/*
 * Describes a box shape from local size and centre under a given scale.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size)
{
    m_size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape(Vector3 scale) const
{
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ShapeDesc shape;
    shape.type = ShapeType::Box;
    // The centre keeps the scale's sign, so mirroring moves it across; extents stay positive.
    shape.center = Vector3::Scale(Center(), scale);
    const Vector3 half = Vector3::Scale(m_size, s) * 0.5f;
    shape.halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return shape;
}

} // namespace engine
