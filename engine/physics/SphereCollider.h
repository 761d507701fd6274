#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `Radius()` around `Center()`; the largest axis of the object's scale sizes it.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    ShapeDesc Shape(Vector3 scale) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
