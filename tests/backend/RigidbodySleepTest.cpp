/*
 * Checks when a rigidbody goes to sleep, what wakes it and which bodies stay awake, by stepping
 * small box scenes by hand. Most tests start from Drop, whose helpers step until a contact is
 * logged or the box sleeps, and then disturb the body and read its state again. The last test
 * switches one piece between static and dynamic by adding and disabling its Rigidbody.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/SimplePhysicsBackend.h"

namespace engine::test {
namespace {

// Turns seconds into step counts: 2 seconds are 100 steps.
constexpr int kStepsPerSecond = 50;

// A 0.2 box above a static ground whose top is at y = 0.
struct Drop {
    // Must stay the first member: ground and box are initialised from it, and body from box.
    PhysicsScene scene;
    GameObject& ground;
    GameObject& box;
    Rigidbody& body;

    explicit Drop(float height)
        : ground(scene.Box("ground", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static)),
          box(scene.Box("box", {0, height, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic)),
          body(*box.GetComponent<Rigidbody>())
    {
    }

    // Steps until the box has touched the ground; false if it never does within `seconds`.
    bool StepUntilLanded(float seconds)
    {
        // Any entry in the scene's log counts as the landing, and the log is not cleared here, so
        // a second call would return true after one step.
        for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
            scene.physics.Step();
            if (!scene.log.empty())
                return true;
        }
        return false;
    }

    // Steps until the box sleeps; false if it does not within `seconds`.
    bool StepUntilAsleep(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
            scene.physics.Step();
            if (body.IsSleeping())
                return true;
        }
        return false;
    }
};

TEST(RigidbodySleep, ABoxDroppedOnTheGroundFallsAsleepSoonAfterLanding)
{
    // The box's underside starts 0.4 above the ground, a fall of about 0.29 s, well inside the 2
    // seconds allowed.
    Drop drop(0.5f);
    EXPECT_FALSE(drop.body.IsSleeping());
    ASSERT_TRUE(drop.StepUntilLanded(2.0f));
    EXPECT_TRUE(drop.StepUntilAsleep(1.0f));
    // Half the box's height of 0.2: its centre rests 0.1 above the ground.
    EXPECT_NEAR(drop.box.GetTransform().Position().y, 0.1f, 0.02f);
}

TEST(RigidbodySleep, ABoxThrownStraightUpStaysAwakeAtTheTopAndComesBackDown)
{
    Drop drop(0.1f);
    drop.scene.Steps(5);  // resting on the ground
    drop.body.SetVelocity({0, 5, 0});
    float top = 0.0f;
    bool wasFalling = false;
    // At 5 units per second the top is reached after about 0.51 s, some 25 steps, so one second of
    // steps includes the turn.
    for (int i = 0; i < kStepsPerSecond && !wasFalling; ++i) {
        drop.scene.physics.Step();
        const float y = drop.box.GetTransform().Position().y;
        // The first step below the highest point so far marks the turn, where the speed is close
        // to zero and a test of speed alone could take the box for resting.
        if (y < top) {
            wasFalling = true;
            EXPECT_FALSE(drop.body.IsSleeping()) << "asleep at the top, step " << i;
        }
        top = std::max(top, y);
        EXPECT_FALSE(drop.body.IsSleeping()) << "step " << i;
    }
    ASSERT_TRUE(wasFalling);
    EXPECT_GT(top, 1.0f);  // v^2 / 2g = 1.27
    drop.scene.Steps(2 * kStepsPerSecond);
    EXPECT_NEAR(drop.box.GetTransform().Position().y, 0.1f, 0.02f);
}

TEST(RigidbodySleep, AnImpulseWakesASleepingBoxAndItMoves)
{
    Drop drop(0.3f);
    ASSERT_TRUE(drop.StepUntilAsleep(3.0f));
    const float before = drop.box.GetTransform().Position().y;
    drop.body.AddForce({0, 250, 0});
    EXPECT_FALSE(drop.body.IsSleeping());
    drop.scene.Steps(5);
    EXPECT_FALSE(drop.body.IsSleeping());
    // Five steps are 0.1 s, so the box must average more than 2 units per second upwards.
    EXPECT_GT(drop.box.GetTransform().Position().y, before + 0.2f);
}

TEST(RigidbodySleep, OnlyDynamicBodiesInAWorldSleep)
{
    Drop drop(0.3f);
    ASSERT_TRUE(drop.StepUntilAsleep(3.0f));
    // Switched while asleep, so the change itself has to end the sleep.
    drop.body.SetIsKinematic(true);
    EXPECT_FALSE(drop.body.IsSleeping());
    drop.scene.Steps(3 * kStepsPerSecond);  // a kinematic body never sleeps
    EXPECT_FALSE(drop.body.IsSleeping());

    drop.body.SetIsKinematic(false);
    // Asleep once more, so that the check after disabling starts from a sleeping body.
    ASSERT_TRUE(drop.StepUntilAsleep(3.0f));
    drop.body.SetEnabled(false);  // out of the world
    EXPECT_FALSE(drop.body.IsSleeping());
}

TEST(RigidbodySleep, TheSimpleBackendNeverSleeps)
{
    PhysicsScene scene(std::make_unique<SimplePhysicsBackend>());
    GameObject& box = scene.Box("box", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic, false, false);
    scene.Steps(3 * kStepsPerSecond);
    EXPECT_FALSE(box.GetComponent<Rigidbody>()->IsSleeping());
}

// Static -> dynamic -> static keeps the body where its Transform is and meeting what it met.
TEST(StaticToDynamic, APieceTurnedDynamicFallsAndTurnedStaticAgainHoldsAnotherBox)
{
    PhysicsScene scene;
    scene.Box("ground", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    GameObject& piece = scene.Box("piece", {0, 1.0f, 0}, {0.2f, 0.2f, 0.2f}, Kind::Static);
    scene.Steps(10);
    EXPECT_FLOAT_EQ(piece.GetTransform().Position().y, 1.0f);

    auto& body = piece.AddComponent<Rigidbody>();
    scene.Steps(2 * kStepsPerSecond);
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.1f, 0.02f);

    body.SetEnabled(false);  // static again, where it lies
    const Vector3 rest = piece.GetTransform().Position();
    // The gap between the two boxes is 0.3, so the new one falls onto the piece and hits it.
    GameObject& top = scene.Box("top", rest + Vector3{0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic);
    scene.Steps(2 * kStepsPerSecond);
    // Compared exactly: a static piece may not shift at all under the impact.
    EXPECT_EQ(piece.GetTransform().Position(), rest);
    // Two half heights of 0.1 separate the centres of the stacked boxes.
    EXPECT_NEAR(top.GetTransform().Position().y, rest.y + 0.2f, 0.03f);
}

} // namespace
} // namespace engine::test
