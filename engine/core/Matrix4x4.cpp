/*
 * Builds and applies 4 x 4 transforms. Each builder starts from the identity that a new matrix
 * holds and sets only the elements that differ, going through At, which hides the column-by-column
 * storage. Products read right to left, so in A * B the transform B acts on a point first. Inverse
 * works on a wider scratch table and reports a singular matrix by its result, not by an error.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    // The formula holds for a unit quaternion; any other length would distort the result. For a
    // quarter turn about Z, z and w are both about 0.7071, so zz and wz are 0.5 and the first
    // column becomes (0, 1, 0): X turns onto Y.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.At(0, 0) = 1 - 2 * (yy + zz);
    r.At(0, 1) = 2 * (xy - wz);
    r.At(0, 2) = 2 * (xz + wy);
    r.At(1, 0) = 2 * (xy + wz);
    r.At(1, 1) = 1 - 2 * (xx + zz);
    r.At(1, 2) = 2 * (yz - wx);
    r.At(2, 0) = 2 * (xz - wy);
    r.At(2, 1) = 2 * (yz + wx);
    r.At(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Multiplying on the right by a scale just scales the columns, and a translation on the left
    // just fills the last one, so two full matrix products are saved.
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= scale.x;
        r.At(row, 1) *= scale.y;
        r.At(row, 2) *= scale.z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float verticalFov, float aspect, float nearPlane, float farPlane)
{
    // Dividing by 360 rather than 180 halves the angle and converts it to radians in one step: 90
    // degrees gives tan(45) and f = 1.
    const float f = 1.0f / std::tan(verticalFov * std::numbers::pi_v<float> / 360.0f);
    Matrix4x4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3. Depth 1 gives (2 - 3) / 1 = -1 and depth
    // 3 gives (6 - 3) / 3 = 1.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies the view depth into w, which MultiplyPoint later divides by; the identity's 1 in the
    // corner must be cleared for that.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point with w = 0 has no finite image, so it comes back undivided.
    return w != 0.0f ? v / w : v;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.At(row, col) = At(col, row);
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Gauss-Jordan elimination with partial pivoting, in double for headroom.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // The left half starts as this matrix and the right half as the identity. The row
            // steps that turn the left into the identity turn the right into the inverse.
            a[r][c] = At(r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // Even the largest candidate is practically zero, so the column cannot be solved and
        // dividing by it would blow up.
        if (std::fabs(a[pivot][col]) < 1e-12) {
            Matrix4x4 zero;
            zero.m.fill(0.0f);
            return zero;
        }
        if (pivot != col)
            for (int c = 0; c < 8; ++c)
                std::swap(a[col][c], a[pivot][c]);
        const double scale = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c)
            a[col][c] *= scale;
        // Clears the column above the pivot as well as below it, so no back substitution is needed
        // afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == col)
                continue;
            // Read before the loop, which overwrites this very element when c reaches col.
            const double factor = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= factor * a[col][c];
        }
    }
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inv.At(r, c) = static_cast<float>(a[r][c + 4]);
    return inv;
}

} // namespace engine
