#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (`Direction()`: 0 = X, 1 = Y, 2 = Z) of `Height()` end to end,
// caps included, and `Radius()`. A height below twice the radius gives a sphere.
class CapsuleCollider final : public Cloneable<CapsuleCollider, Collider> {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    int Direction() const { return m_direction; }
    void SetDirection(int axis);
    ShapeDesc Shape(Vector3 scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace engine
