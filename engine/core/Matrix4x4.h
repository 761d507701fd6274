#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 4 x 4 matrix for placements and projections, stored column by column so it can be handed to
// a graphics API as is. Points are columns: world = M * local.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translate * Rotate * Scale: the local-to-world matrix of a placement.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // A perspective projection for a left-handed view space (+Z forward) into clip space with
    // depth from -1 (near plane) to +1 (far plane). `verticalFov` in degrees.
    static Matrix4x4 Perspective(float verticalFov, float aspect, float nearPlane, float farPlane);

    // The element at row `r`, column `c`.
    constexpr float& At(int r, int c) { return m[static_cast<std::size_t>(c * 4 + r)]; }
    constexpr float At(int r, int c) const { return m[static_cast<std::size_t>(c * 4 + r)]; }
    const float* Data() const { return m.data(); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // The full product with the point (x, y, z, 1), divided by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // The product with (x, y, z, 1), ignoring the projective row (for placements).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // The product with the direction (x, y, z, 0).
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Transposed() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    bool operator==(const Matrix4x4&) const = default;
};

} // namespace engine
