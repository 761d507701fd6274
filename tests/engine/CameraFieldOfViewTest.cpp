/*
 * Checks how Camera narrows its vertical field of view when the horizontal one would pass a limit.
 * Each case sets aspect, wanted angle and limit, then tests both the reported angle and the
 * projection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

struct FovCase {
    const char* name;
    float aspect;
    float fieldOfView;
    float maxHorizontal;  // 0: no limit
    float drawn;          // the vertical field of view drawn
};

class CameraFieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(CameraFieldOfView, NarrowsOnlyWhereTheScreenIsTooWide)
{
    const FovCase& c = GetParam();
    World world;
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.SetAspect(c.aspect);
    camera.SetFieldOfView(c.fieldOfView);
    camera.SetMaxHorizontalFieldOfView(c.maxHorizontal);
    EXPECT_NEAR(camera.EffectiveFieldOfView(), c.drawn, 0.01f);
    // The projection draws that field of view: a point on its upper edge lands on the top of the view.
    const float halfDrawn = c.drawn * 3.14159265f / 360.0f;
    // At depth 10 the upper edge lies tan(half angle) * 10 above the axis, about 5.77 for 60
    // degrees, and viewport y is 1 at the top.
    EXPECT_NEAR(camera.WorldToViewportPoint({0, std::tan(halfDrawn) * 10, 10}).y, 1.0f, 1e-3f);
}

// Portrait at 60 degrees spans only about 36 across, so 75 never bites. Ultrawide is narrowed:
// tan(37.5) / (21 / 9) = tan(18.2), doubled to 36.41.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFieldOfView,
    ::testing::Values(FovCase{"PortraitKeepsItsOwn", 9.0f / 16, 60, 75, 60},
                      FovCase{"SquareWithinTheLimit", 1.0f, 60, 60, 60},
                      // tan(37.5) / (16 / 9) = tan(23.35)
                      FovCase{"LandscapeNarrows", 16.0f / 9, 60, 75, 46.70f},
                      FovCase{"NoLimit", 16.0f / 9, 60, 0, 60},
                      FovCase{"Ultrawide", 21.0f / 9, 60, 75, 36.41f}),
    testing_support::CaseName<FovCase>);

TEST(CameraFieldOfViewLimit, IsOffByDefaultAndKeptInRange)
{
    World world;
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    EXPECT_EQ(camera.MaxHorizontalFieldOfView(), 0.0f);
    // Out-of-range limits are clamped, not refused: 500 becomes 179, and -3 becomes 0, which means
    // no limit.
    camera.SetMaxHorizontalFieldOfView(500);
    EXPECT_EQ(camera.MaxHorizontalFieldOfView(), 179.0f);
    camera.SetMaxHorizontalFieldOfView(-3);
    EXPECT_EQ(camera.MaxHorizontalFieldOfView(), 0.0f);
}

} // namespace
} // namespace engine
