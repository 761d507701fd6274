/*
 * Checks the matrix type against known geometry: rotation against the quaternion it came from, TRS
 * and inverse by a round trip, and perspective at points whose image can be worked out by hand.
 * The tests share no state. Comparisons use tolerances because sines and divisions round; the
 * singular inverse alone is compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Matrix4x4.h"
#include "tests/VectorChecks.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

class RotationMatchesQuaternion : public ::testing::TestWithParam<Vector3> {};

TEST_P(RotationMatchesQuaternion, SameImageOfEveryAxis)
{
    const Quaternion q = Quaternion::Euler(GetParam());
    const Matrix4x4 r = Matrix4x4::Rotate(q);
    // The three axes pin down the whole rotation part; the slanted vector also needs all three
    // columns summed in one product.
    for (const Vector3 v : {Vector3::Right(), Vector3::Up(), Vector3::Forward(), Vector3{0.3f, -0.7f, 0.2f}})
        ExpectNear(r.MultiplyVector(v), q * v);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotationMatchesQuaternion,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{30, 0, 0}, Vector3{0, 90, 0}, Vector3{0, 0, -45},
                                           Vector3{29.81f, -29.155f, -5.727f}, Vector3{170, 200, -30}));

TEST(Matrix4x4, TrsAndInverseUndoEachOther)
{
    const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
    const Vector3 p{0.4f, 5, -1};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    const Matrix4x4 product = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.At(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    // Scale first, then rotation, then translation.
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), Vector3{1, -2, 3} + Quaternion::Euler(10, 20, 30) * Vector3{2, 0, 0});
}

TEST(Matrix4x4, SingularInverseIsZero)
{
    // A y scale of 0 makes the determinant 0, so no inverse exists. All elements have to be
    // exactly 0, the bottom right one included.
    const Matrix4x4 inv = Matrix4x4::Scale({1, 0, 1}).Inverse();
    for (const float v : inv.m)
        EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsPlanesAndFieldOfView)
{
    const Matrix4x4 p = Matrix4x4::Perspective(60, 2.0f, 0.5f, 100);
    // Depth runs from -1 on the near plane (0.5) to 1 on the far plane (100), with +z in front of
    // the camera.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-5f);
    // The top edge of the view at 10 m is 10 * tan(30 degrees) up, the right edge twice as far out.
    const float top = 10 * std::tan(30.0f * 3.14159265f / 180);
    ExpectNear(p.MultiplyPoint({0, top, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z});
    // The aspect of 2 doubles the width: top is about 5.77, so x = 11.55 lands on 1.
    EXPECT_NEAR(p.MultiplyPoint({2 * top, 0, 10}).x, 1.0f, 1e-5f);
}

} // namespace
} // namespace engine
