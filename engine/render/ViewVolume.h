#pragma once

#include <array>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

namespace engine {

// A camera's view volume as a solid: its corners as well as its planes, so the part of a box
// that the camera sees can be measured, not just whether it sees any of it.
class ViewVolume {
public:
    // The volume of a view-projection matrix whose clip depth runs from -1 to +1.
    explicit ViewVolume(const Matrix4x4& viewProjection);

    // The part of `box` inside the volume (where the two overlap), as the bounds of its corners
    // carried into another space by `toSpace` (a light's projection, say). Empty when they do
    // not meet.
    Bounds OverlapIn(const Bounds& box, const Matrix4x4& toSpace) const;

    const std::array<Vector3, 8>& Corners() const { return m_corners; }

private:
    std::array<Vector3, 8> m_corners;  // bit 0: right, bit 1: top, bit 2: far
    Frustum m_frustum;
};

} // namespace engine
