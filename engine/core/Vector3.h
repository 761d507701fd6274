/*
 * Arithmetic and geometry on three floats. The operators build on + and *, and the length
 * functions build on Dot. Only the compound assignments change their object; the rest return new
 * values.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or direction in world units (metres). Plain value type.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares the floats exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    // Component-wise product, used for scales.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: Cross(Right, Up) gives (0, 0, 1), which is Forward, and swapping the
    // arguments flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

    float Magnitude() const { return std::sqrt(Dot(*this, *this)); }
    // Avoids the square root; compare it with a squared distance.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    Vector3 Normalized() const
    {
        const float m = Magnitude();
        // A vector of length 1e-6 or less gives Zero instead of a division by almost nothing, so
        // the result is not sure to have length 1.
        return m > 1e-6f ? *this / m : Zero();
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace engine
