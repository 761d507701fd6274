#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/gl/GlShadowMap.h"

namespace engine {
namespace {

struct FitCase {
    const char* name;
    Vector3 lightDirection;
};

class ShadowMapFit : public ::testing::TestWithParam<FitCase> {
protected:
    static constexpr float kDistance = 30.0f;
    static constexpr float kReach = 40.0f;
    static constexpr int kSize = 1024;

    Matrix4x4 Projection() const { return Matrix4x4::Perspective(60, 540.0f / 960.0f, 0.3f, 1000.0f); }
    Matrix4x4 View(Vector3 position) const
    {
        return Matrix4x4::Rotate(Quaternion::Euler(25, 10, 0).Inverse()) * Matrix4x4::Translate(-position);
    }
    Matrix4x4 Fit(Vector3 cameraPosition) const
    {
        return GlShadowMap::Fit(Projection() * View(cameraPosition), Projection(), GetParam().lightDirection, kDistance,
                                kReach, kSize);
    }
    static bool InClip(Vector3 p) { return std::abs(p.x) <= 1.0001f && std::abs(p.y) <= 1.0001f && std::abs(p.z) <= 1.0001f; }
};

// Everything the camera sees up to the shadow distance lands inside the map, and so does a
// caster between it and the light, within the reach.
TEST_P(ShadowMapFit, CoversTheNearViewAndCastersTowardsTheLight)
{
    const Vector3 camera{1, 5.8f, -6};
    const Matrix4x4 light = Fit(camera);
    const Matrix4x4 toWorld = (Projection() * View(camera)).Inverse();
    const float farDepth = (Projection().At(2, 2) * kDistance + Projection().At(2, 3)) / kDistance;
    Vector3 centre;
    for (const float z : {-1.0f, farDepth})
        for (const float y : {-1.0f, 1.0f})
            for (const float x : {-1.0f, 1.0f}) {
                const Vector3 corner = toWorld.MultiplyPoint({x, y, z});
                EXPECT_TRUE(InClip(light.MultiplyPoint(corner))) << corner.x << " " << corner.y << " " << corner.z;
                centre = centre + corner * 0.125f;
            }
    const Vector3 caster = centre - GetParam().lightDirection.Normalized() * (kReach * 0.9f);
    EXPECT_TRUE(InClip(light.MultiplyPoint(caster)));
    // Nearer the light means nearer in the map.
    EXPECT_LT(light.MultiplyPoint(caster).z, light.MultiplyPoint(centre).z);
}

// A camera moving by a fraction of a texel moves the map by whole texels only, so shadow edges
// do not crawl.
TEST_P(ShadowMapFit, MovesInWholeTexels)
{
    const Matrix4x4 a = Fit({0, 5.8f, -6});
    const Matrix4x4 b = Fit({0.0123f, 5.8f, 10.37f});
    const float texelsX = (b.At(0, 3) - a.At(0, 3)) * kSize / 2.0f;
    const float texelsY = (b.At(1, 3) - a.At(1, 3)) * kSize / 2.0f;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Lights, ShadowMapFit,
                         ::testing::Values(FitCase{"Slanted", {0.4f, -0.8f, 0.45f}},
                                           FitCase{"StraightDown", {0, -1, 0}},
                                           FitCase{"StraightUp", {0, 1, 0}},
                                           FitCase{"Grazing", {1, -0.05f, 0}}),
                         [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

struct CoverCase {
    const char* name;
    Bounds receivers;  // in the fitted light's clip space
    GlShadowMap::Region expected;
};

class ShadowMapCover : public ::testing::TestWithParam<CoverCase> {};

// The region holds the receivers' texels and four more on each side for the lookups' filter and
// offset, no more, and never reaches past the square.
TEST_P(ShadowMapCover, HoldsTheReceiversWithTheFiltersMargin)
{
    EXPECT_EQ(GlShadowMap::Cover(GetParam().receivers, 1000), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, ShadowMapCover,
    ::testing::Values(CoverCase{"Inside", {{-0.5f, 0.25f, 0}, {0.25f, 0.375f, 1}}, {246, 621, 383, 71}},
                      CoverCase{"OnTexelEdges", {{0, 0, 0}, {0.5f, 0.5f, 0}}, {496, 496, 258, 258}},
                      CoverCase{"AcrossTheEdge", {{0.875f, -2, 0}, {3, -0.875f, 0}}, {933, 0, 67, 67}},
                      CoverCase{"Everywhere", {{-5, -5, -5}, {5, 5, 5}}, {0, 0, 1000, 1000}},
                      CoverCase{"OutsideTheSquare", {{1.2f, 0, 0}, {2, 1, 0}}, {}},
                      CoverCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace engine
