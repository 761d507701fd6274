/*
 * Converts between quaternions, axis angles and Euler angles, and rotates and blends with them.
 * Angles are degrees at the interface and radians inside. The matrix terms, the vector product and
 * Slerp expect unit quaternions; Angle normalizes its inputs itself.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

} // namespace

float WrapAngle(float degrees)
{
    // Angles a rounding error away from -180 read back as 180, the end the range includes.
    constexpr float kEdge = 180.0f - 5e-4f;
    // fmod keeps the sign, leaving a value between -360 and 360, so one turn added or taken away
    // is enough: 270 becomes -90 and -270 becomes 90.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    if (a <= -kEdge)
        a += 360.0f;
    // An angle such as -179.9998 has just become 180.0002, past the end of the range.
    return std::min(a, 180.0f);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    const Quaternion yaw = AngleAxis(degrees.y, Vector3::Up());
    const Quaternion pitch = AngleAxis(degrees.x, Vector3::Right());
    const Quaternion roll = AngleAxis(degrees.z, Vector3::Forward());
    return yaw * pitch * roll;
}

Vector3 Quaternion::EulerAngles() const
{
    // Rotation matrix terms of R = Ry * Rx * Rz; sin(pitch) = -R12.
    const float r12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinPitch = std::clamp(-r12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        const float r02 = 2.0f * (x * z + w * y);
        const float r22 = 1.0f - 2.0f * (x * x + y * y);
        const float r10 = 2.0f * (x * y + w * z);
        const float r11 = 1.0f - 2.0f * (x * x + z * z);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        const float r20 = 2.0f * (x * z - w * y);
        const float r00 = 1.0f - 2.0f * (y * y + z * z);
        // With the pitch at 90 degrees either way, yaw and roll turn about the same axis and only
        // their combination can be recovered; roll stays 0.
        yaw = std::atan2(-r20, r00);
    }
    return {WrapAngle(pitch * kRadToDeg), WrapAngle(yaw * kRadToDeg), WrapAngle(roll * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const
{
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-9f)
        return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w(q x v) + 2(q x (q x v))
    const Vector3 q{x, y, z};
    // Gives the same result as q * v * inverse(q) for a unit q, with two cross products instead of
    // two quaternion products.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping one of them when the dot product is negative
    // selects the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below would divide by
    // it; a straight blend, normalized again, is close enough there.
    if (d > 0.9995f) {
        const Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value treats q and -q as equal, and the cap keeps rounding from feeding acos
    // more than 1. A dot product of 0.7071 gives 45 degrees, doubled to 90.
    const float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace engine
