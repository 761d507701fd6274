#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size()` (full edge lengths, local units) around `Center()`.
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);
    ShapeDesc Shape(Vector3 scale) const override;

private:
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

} // namespace engine
