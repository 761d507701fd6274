/*
 * Checks which boxes a camera's frustum reports as inside, outside or crossing its edge, and how
 * the camera projects points, picks its aspect and is chosen as the main one. Each test builds its
 * own World before any object, since GameObject::Create is not told which world to use. The
 * frustum cases form a table of pose, box and expected answer, run by one test body.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

struct FrustumCase {
    std::string name;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 boxCenter;
    Vector3 boxSize;
    Frustum::Test expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure message
// instead of the struct's raw bytes.
void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }

class CameraFrustum : public ::testing::TestWithParam<FrustumCase> {};

// A square view of 60 degrees (edges at x = +-0.577 z), near 0.3, far 100.
TEST_P(CameraFrustum, ClassifiesBox)
{
    const FrustumCase& c = GetParam();
    World world;
    GameObject& object = GameObject::Create("camera");
    object.GetTransform().SetPosition(c.cameraPosition);
    object.GetTransform().SetEulerAngles(c.cameraEuler);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetAspect(1.0f);
    camera.SetClipPlanes(0.3f, 100.0f);
    const Frustum frustum = camera.GetFrustum();
    EXPECT_EQ(frustum.TestBounds(Bounds::FromCenterAndSize(c.boxCenter, c.boxSize)), c.expected);
}

using T = Frustum::Test;
const Vector3 kUnit{1, 1, 1};

// With the camera at the origin looking along +z, the side edge at z = 10 lies at 5.77, so a unit
// box centred there spans 5.27 to 6.27 and straddles it. The box at -7 reaches in only to -6.5,
// while even at its far face, z = 10.5, the edge is at 6.06. Pitched down 30 degrees from a height
// of 10, the view axis meets the ground at z = 10 / tan 30 = 17.32. EnclosesView expects
// Intersects because the box contains the frustum, not the other way round.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraFrustum,
    ::testing::Values(
        FrustumCase{"Ahead", {}, {}, {0, 0, 10}, kUnit, T::Inside},
        FrustumCase{"FarRight", {}, {}, {50, 0, 10}, kUnit, T::Outside},
        FrustumCase{"StraddlesRightEdge", {}, {}, {5.77f, 0, 10}, kUnit, T::Intersects},
        FrustumCase{"StraddlesTopEdge", {}, {}, {0, 5.77f, 10}, kUnit, T::Intersects},
        FrustumCase{"JustPastLeftEdge", {}, {}, {-7.0f, 0, 10}, kUnit, T::Outside},
        FrustumCase{"BehindCamera", {}, {}, {0, 0, -10}, kUnit, T::Outside},
        FrustumCase{"BehindCameraWide", {}, {}, {0, 0, -3}, {20, 20, 1}, T::Outside},
        FrustumCase{"AroundCamera", {}, {}, {0, 0, 0}, kUnit, T::Intersects},
        FrustumCase{"BeyondFarPlane", {}, {}, {0, 0, 150}, kUnit, T::Outside},
        FrustumCase{"StraddlesFarPlane", {}, {}, {0, 0, 100}, {2, 2, 2}, T::Intersects},
        FrustumCase{"EnclosesView", {}, {}, {0, 0, 50}, {500, 500, 500}, T::Intersects},
        FrustumCase{"TurnedRightSeesX", {}, {0, 90, 0}, {10, 0, 0}, kUnit, T::Inside},
        FrustumCase{"TurnedRightMissesZ", {}, {0, 90, 0}, {0, 0, 10}, kUnit, T::Outside},
        FrustumCase{"PitchedDownSeesGround", {0, 10, 0}, {30, 0, 0}, {0, 0, 17.32f}, kUnit, T::Inside},
        FrustumCase{"PitchedDownMissesSky", {0, 10, 0}, {30, 0, 0}, {0, 20, 17.32f}, kUnit, T::Outside},
        FrustumCase{"MovedCameraAhead", {4.2f, 5.8f, -3.5f}, {29.81f, -29.155f, -5.727f}, {-0.34f, 0.83f, 4.6f}, kUnit,
                    T::Inside},
        FrustumCase{"MovedCameraBehind", {4.2f, 5.8f, -3.5f}, {29.81f, -29.155f, -5.727f}, {8.7f, 10.8f, -11.6f},
                    kUnit, T::Outside}),
    [](const ::testing::TestParamInfo<FrustumCase>& p) { return p.param.name; });

TEST(CameraProjection, ViewportPointOfForwardIsCentre)
{
    World world;
    GameObject& object = GameObject::Create("camera");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetEulerAngles({20, 40, 0});
    Camera& camera = object.AddComponent<Camera>();
    // A point on the view axis must project to the middle whatever the pose; viewport z is its
    // distance along that axis, here 7.
    const Vector3 ahead = object.GetTransform().Position() + object.GetTransform().Forward() * 7;
    const Vector3 vp = camera.WorldToViewportPoint(ahead);
    EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
    EXPECT_NEAR(vp.z, 7.0f, 1e-4f);
    // Up in the world shows higher on the screen.
    EXPECT_GT(camera.WorldToViewportPoint(ahead + object.GetTransform().Up()).y, 0.5f);
    EXPECT_GT(camera.WorldToViewportPoint(ahead + object.GetTransform().Right()).x, 0.5f);
}

TEST(CameraProjection, AspectFollowsScreenUnlessSet)
{
    World world;
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    // With no size set on the RenderSystem the ratio is 540 / 960 = 0.5625; after the resize it
    // follows to 1.78.
    EXPECT_NEAR(camera.Aspect(), 540.0f / 960.0f, 1e-6f);
    RenderSystem::Of(world).SetScreenSize(1920, 1080);
    EXPECT_NEAR(camera.Aspect(), 1920.0f / 1080.0f, 1e-6f);
    camera.SetAspect(1.0f);
    EXPECT_EQ(camera.Aspect(), 1.0f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCamera)
{
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first and left untagged, so creation order alone would favour it. It takes over once
    // the tagged camera is disabled, and drops out in turn when its object is deactivated.
    Camera& first = GameObject::Create("first").AddComponent<Camera>();
    GameObject& tagged = GameObject::Create("tagged");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace engine
