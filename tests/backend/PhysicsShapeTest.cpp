/*
 * Moves a small kinematic box along +z in fixed steps until the first line appears in the scene's
 * contact log, and takes the box's front face at that moment as the place where the target begins.
 * A body with the wrong size, centre or scale would be met too early or too late. The table of
 * shapes shares one test body, and the separate tests cover changes made after a collider exists:
 * zero scale, a new size, and a trigger added beside a solid box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {
namespace {

// Where the contact with each shape begins tells whether its size, centre and scale arrived.
struct ShapeCase {
    const char* name;
    // Runs after the target is placed and before it gets its recorder.
    std::function<void(GameObject&)> build;  // on a static object at z = 2
    float nearFace;                          // world z of the face the row meets first
};

class ShapeSizes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSizes, TheRowMeetsTheShapeAtItsNearFace)
{
    const ShapeCase& c = GetParam();
    PhysicsScene scene;
    constexpr float kHalfDepth = 0.05f;
    constexpr float kStep = 0.02f;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {0.1f, 0.1f, 2 * kHalfDepth}, Kind::Kinematic);
    GameObject& target = GameObject::Create("target");
    target.GetTransform().SetPosition({0, 0.5f, 2.0f});
    c.build(target);
    target.AddComponent<EventRecorder>(scene.log);

    // Empty until the first contact. 200 steps of 0.02 carry the row 4 units, well past the target
    // at z = 2, so a shape that is never met ends the loop and fails the assertion below.
    std::optional<float> frontAtContact;
    for (int i = 0; i < 200 && !frontAtContact; ++i) {
        scene.Sweep(row, {0, 0, kStep}, 1);
        if (!scene.log.empty())
            frontAtContact = row.GetTransform().Position().z + kHalfDepth;
    }
    ASSERT_TRUE(frontAtContact.has_value());
    // Within one step and the small margins of the shapes.
    EXPECT_NEAR(*frontAtContact, c.nearFace, kStep + 0.011f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizes,
    ::testing::Values(
        ShapeCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 1.5f},
        ShapeCase{"BoxWithCentre",
                  [](GameObject& o) { o.AddComponent<BoxCollider>().SetCenter({0, 0, -1.0f}); }, 0.5f},
        ShapeCase{"ScaledBox",
                  [](GameObject& o) {
                      // The default box reaches from 1.5 to 2.5; doubled about z = 2 it begins at
                      // 2 - 2 * 0.5 = 1.0.
                      o.GetTransform().SetLocalScale({2, 2, 2});
                      o.AddComponent<BoxCollider>();
                  },
                  1.0f},
        ShapeCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(); }, 1.5f},
        ShapeCase{"CapsuleAlongZ",
                  [](GameObject& o) {
                      auto& capsule = o.AddComponent<CapsuleCollider>();
                      capsule.SetDirection(2);
                      capsule.SetRadius(0.25f);
                  },
                  1.0f},
        ShapeCase{"CapsuleUpright",
                  [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetRadius(0.25f); }, 1.75f},
        ShapeCase{"TwoBoxesOneBody",
                  [](GameObject& o) {
                      // The boxes span 1.5 to 2.5 and 0.5 to 1.5. A body holding just the first
                      // would be met at 1.5, not 0.5.
                      o.AddComponent<BoxCollider>();
                      o.AddComponent<BoxCollider>().SetCenter({0, 0, -1.0f});
                  },
                  0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeSizes, AnObjectScaledToNothingStaysHarmless)
{
    PhysicsScene scene;
    scene.Box("ground", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    GameObject& crate = scene.Box("crate", {0, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    // Set after the body exists, so the shape has to shrink in place. The ground's top is at -0.5
    // + 0.5 = 0, which is where the crate's centre must settle.
    crate.GetTransform().SetLocalScale({0, 0, 0});
    scene.Steps(100);
    const Vector3 p = crate.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_NEAR(p.y, 0.0f, 0.02f);  // rests on the ground as a speck
}

TEST(ShapeSizes, ResizingAColliderReshapesItsBody)
{
    PhysicsScene scene;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, Kind::Kinematic);
    GameObject& target = scene.Box("target", {0, 0.5f, 2.0f}, {1, 1, 1}, Kind::Static);
    target.GetComponent<BoxCollider>()->SetSize({1, 1, 3.5f});  // near face now at 0.25
    // 12 steps bring the front to 0.24 + 0.05 = 0.29, just past the new face. With the old size
    // the face would be at 1.5, out of reach.
    scene.Sweep(row, {0, 0, 0.02f}, 12);
    EXPECT_FALSE(scene.log.empty());
}

TEST(ShapeSizes, AnObjectWithSolidAndTriggerCollidersKeepsTheSolidOnesAndSaysSo)
{
    LogCapture capture;
    PhysicsScene scene;
    GameObject& target = scene.Box("target", {0, 0.5f, 2.0f}, {1, 1, 1}, Kind::Static);
    // The warning is expected before any step runs.
    target.AddComponent<BoxCollider>().SetIsTrigger(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'target' has solid and trigger colliders"));
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, Kind::Kinematic);
    scene.Sweep(row, {0, 0, 0.12f}, 20);
    ASSERT_FALSE(scene.log.empty());
    EXPECT_EQ(scene.log.front(), "target collision-enter row");
}

} // namespace
} // namespace engine::test
