/*
 * Steps small physics scenes and checks speeds, positions and the order of contact events. Most
 * tests either let one box float alone or sweep a kinematic box into a static one, advance a known
 * number of fixed steps and compare with motion worked out by hand or with the scene's event log.
 * The parameterised tests of forces, position freezing and gravity run on both backends; the
 * others use the scene's default. The last test runs a crowded scene twice and compares the
 * results bit by bit.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/SimplePhysicsBackend.h"
#include "tests/VectorChecks.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// The length of one fixed step in seconds. The expected speeds and distances are worked out from
// it, so it must agree with the step the scene really takes.
constexpr float kDt = 0.02f;
// The size of gravity without its sign; expected fall speeds subtract or negate it.
constexpr float kG = 9.81f;

using testing_support::ExpectNear;
using testing_support::kEps;

struct BackendCase {
    const char* name;
    // A factory rather than a backend, because each scene takes ownership of a new one.
    std::function<std::unique_ptr<PhysicsBackend>()> make;
};

const BackendCase kBullet{"Bullet", [] { return std::make_unique<BulletPhysicsBackend>(); }};
const BackendCase kSimple{"Simple", [] { return std::make_unique<SimplePhysicsBackend>(); }};

// A body floating alone, far from anything.
Rigidbody& LoneBody(PhysicsScene& scene, float mass = 1.0f)
{
    // Tests compare against this starting height of exactly 10, so changing it breaks them.
    GameObject& object = scene.Box("body", {0, 10, 0}, {0.2f, 0.2f, 0.2f}, Kind::Dynamic);
    auto& body = *object.GetComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

// ---- forces ------------------------------------------------------------------------------

struct ForceCase {
    const char* name;
    float mass;
    bool gravity;
    bool kinematic;
    Vector3 force;
    Vector3 velocity;  // after one fixed step
};

class AddForce : public ::testing::TestWithParam<std::tuple<BackendCase, ForceCase>> {};

TEST_P(AddForce, ActsForOneFixedStep)
{
    const auto& [backend, c] = GetParam();
    PhysicsScene scene(backend.make());
    Rigidbody& body = LoneBody(scene, c.mass);
    body.SetUseGravity(c.gravity);
    body.SetIsKinematic(c.kinematic);
    const Vector3 start = body.GetTransform().Position();
    body.AddForce(c.force);
    scene.Steps(1);
    // A force acts as force / mass * step. CutPiece gets 250 / 1 * 0.02 = 5 upwards, less 9.81 *
    // 0.02 = 0.1962 for gravity, so 4.8038. HeavierBody gets only 2.5 from the same force but
    // loses the same 0.1962, since gravity does not depend on mass.
    ExpectNear(body.Velocity(), c.velocity);
    // Semi-implicit Euler: the step moves by the new velocity.
    ExpectNear(body.GetTransform().Position(), c.kinematic ? start : start + c.velocity * kDt);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, AddForce,
    ::testing::Combine(
        ::testing::Values(kBullet, kSimple),
        ::testing::Values(
            ForceCase{"CutPiece", 1.0f, true, false, {10, 250, 20}, {0.2f, 5.0f - kG * kDt, 0.4f}},
            ForceCase{"CutPieceNoGravity", 1.0f, false, false, {10, 250, 20}, {0.2f, 5.0f, 0.4f}},
            ForceCase{"HeavierBody", 2.0f, true, false, {0, 250, 0}, {0, 2.5f - kG * kDt, 0}},
            ForceCase{"KinematicIgnoresIt", 1.0f, true, true, {0, 250, 0}, {0, 0, 0}})),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name; });

// A plain test may share the name AddForce because the parameterised suite is registered as
// Bodies/AddForce. The forces sum to 250, which gives a body of mass 1 a speed of 250 * 0.02 = 5.
TEST(AddForce, TwoForcesInOneStepAddUp)
{
    PhysicsScene scene;
    Rigidbody& body = LoneBody(scene);
    body.SetUseGravity(false);
    body.AddForce({0, 100, 0});
    body.AddForce({0, 150, 0});
    scene.Steps(1);
    ExpectNear(body.Velocity(), {0, 5, 0});
}

TEST(AngularVelocity, ASetSpinTurnsTheBodyAndFrozenRotationStaysStill)
{
    PhysicsScene scene;
    Rigidbody& body = LoneBody(scene);
    body.SetUseGravity(false);
    body.SetAngularVelocity({0, 0, 3});
    // The spin reads back at once, before any step has run.
    ExpectNear(body.AngularVelocity(), {0, 0, 3});
    scene.Steps(10);
    EXPECT_GT(std::abs(body.GetTransform().EulerAngles().z), 10.0f);  // 0.2 s at 3 rad/s: about 34 degrees
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    body.SetAngularVelocity({0, 0, 3});
    // With rotation frozen the new spin is dropped straight away, again without a step between.
    ExpectNear(body.AngularVelocity(), {0, 0, 0});
}

// ---- freeze constraints ------------------------------------------------------------------

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    // One flag serves both axes: the force is equal on x and z, and the cases freeze the two
    // together.
    bool xzMove;  // pushed sideways by the force
    bool yMoves;  // falls
};

class FreezeConstraints : public ::testing::TestWithParam<std::tuple<BackendCase, FreezeCase>> {};

TEST_P(FreezeConstraints, HoldFrozenAxes)
{
    const auto& [backend, c] = GetParam();
    PhysicsScene scene(backend.make());
    Rigidbody& body = LoneBody(scene);
    body.SetConstraints(c.constraints);
    const Vector3 start = body.GetTransform().Position();
    // Only x and z are pushed, so any movement in y comes from gravity.
    body.AddForce({100, 0, 100});
    scene.Steps(50);
    const Vector3 end = body.GetTransform().Position();
    // Compared without a tolerance: a frozen axis must not drift even by a rounding error in 50
    // steps.
    EXPECT_EQ(end.x != start.x, c.xzMove);
    EXPECT_EQ(end.z != start.z, c.xzMove);
    EXPECT_EQ(end.y != start.y, c.yMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, FreezeConstraints,
    ::testing::Combine(::testing::Values(kBullet, kSimple),
                       ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, true, true},
                                         FreezeCase{"Y", RigidbodyConstraints::FreezePositionY, true, false},
                                         FreezeCase{"XZ",
                                                    RigidbodyConstraints::FreezePositionX |
                                                        RigidbodyConstraints::FreezePositionZ,
                                                    false, true},
                                         FreezeCase{"All", RigidbodyConstraints::FreezeAll, false, false})),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name; });

struct RotationCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool turns;
};

class FreezeRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(FreezeRotation, KeepsATiltedBoxFromTurningAsItLands)
{
    const RotationCase& c = GetParam();
    PhysicsScene scene;
    scene.Box("ground", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    GameObject& crate = scene.Box("crate", {0, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    // The tilt makes the crate land on an edge, which tips it over unless its rotation is frozen.
    // Dropped flat, it would tell the two cases apart poorly.
    crate.GetTransform().SetEulerAngles({0, 0, 30});
    crate.GetComponent<Rigidbody>()->SetConstraints(c.constraints);
    const Quaternion start = crate.GetTransform().Rotation();
    // Two seconds, enough for the short drop onto the ground, whose top is at y 0, and for tipping
    // over.
    scene.Steps(100);
    // More than one degree counts as a turn, which leaves room for small solver errors in the
    // frozen case.
    EXPECT_EQ(Quaternion::Angle(start, crate.GetTransform().Rotation()) > 1.0f, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Bodies, FreezeRotation,
                         ::testing::Values(RotationCase{"Free", RigidbodyConstraints::None, true},
                                           RotationCase{"Frozen", RigidbodyConstraints::FreezeRotation, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- gravity -----------------------------------------------------------------------------

class GravitySwitch : public ::testing::TestWithParam<BackendCase> {};

TEST_P(GravitySwitch, TurnsFallingOnAndOff)
{
    PhysicsScene scene(GetParam().make());
    Rigidbody& body = LoneBody(scene);
    body.SetUseGravity(false);
    scene.Steps(25);
    // With no force at all the height must stay exactly the same, so no tolerance is given.
    EXPECT_EQ(body.GetTransform().Position().y, 10.0f);

    body.SetUseGravity(true);
    scene.Steps(25);
    EXPECT_NEAR(body.Velocity().y, -kG * 25 * kDt, 1e-3f);
    // In 25 steps the body falls 9.81 * 0.02 * 0.02 * (1 + 2 + ... + 25), about 1.28, to a height
    // near 8.7.
    EXPECT_LT(body.GetTransform().Position().y, 9.0f);

    // Off again mid-fall: the body keeps its speed and stops speeding up.
    body.SetUseGravity(false);
    const float speed = body.Velocity().y;
    scene.Steps(10);
    EXPECT_NEAR(body.Velocity().y, speed, 1e-4f);
}

TEST_P(GravitySwitch, WorldGravityReachesEveryBody)
{
    PhysicsScene scene(GetParam().make());
    Rigidbody& body = LoneBody(scene);
    EXPECT_EQ(scene.physics.Gravity().y, PhysicsWorld::kGravity);
    // Set after the body was created, so the change has to reach bodies already in the backend.
    scene.physics.SetGravity({0, 0, 0});
    scene.Steps(10);
    EXPECT_EQ(body.GetTransform().Position().y, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, GravitySwitch, ::testing::Values(kBullet, kSimple),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- transforms --------------------------------------------------------------------------

TEST(TransformSync, FixedStepsRunInsideTheFrameLoop)
{
    PhysicsScene scene;
    Rigidbody& body = LoneBody(scene);
    for (int frame = 0; frame < 60; ++frame)  // one second at the headless 1/60 s
        scene.world.Tick();
    // 60 frames of 1/60 s make one second, which is 50 fixed steps of 0.02 s. The speed therefore
    // follows the number of steps, not of frames.
    EXPECT_NEAR(body.Velocity().y, -kG * 50 * kDt, 1e-3f);
}

TEST(TransformSync, MovingADynamicBodyTeleportsIt)
{
    PhysicsScene scene;
    Rigidbody& body = LoneBody(scene);
    body.SetUseGravity(false);
    // These steps let the backend take in the body at its old place, so the move that follows must
    // override a position it already holds.
    scene.Steps(2);
    body.GetTransform().SetPosition({5, 1, 5});
    scene.Steps(1);
    ExpectNear(body.GetTransform().Position(), {5, 1, 5});
}

TEST(TransformSync, AMovedStaticColliderIsMetWhereItNowIs)
{
    PhysicsScene scene;
    scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    GameObject& piece = scene.Box("piece", {0, 0.5f, 5.0f}, {0.2f, 0.2f, 0.2f}, Kind::Static);
    scene.Steps(3);
    // While the two are five units apart there must be no contact, which shows that the events
    // below come from the move alone.
    EXPECT_TRUE(scene.log.empty());
    // The static piece is put right onto the resting row: their centres are 0.05 apart in z, less
    // than their thickness.
    piece.GetTransform().SetPosition({0, 0.5f, 0.05f});
    scene.Steps(1);
    EXPECT_THAT(scene.log, ElementsAre("row collision-enter piece", "piece collision-enter row"));
}

TEST(TransformSync, ACollidingChildOfAMovingBodyFollowsIt)
{
    PhysicsScene scene;
    GameObject& holder = scene.Box("holder", {0, 3, 0}, {0.1f, 0.1f, 0.1f}, Kind::Kinematic);
    // No Rigidbody of its own: it is carried by the holder's.
    GameObject& blade = GameObject::Create("blade");
    blade.GetTransform().SetParent(&holder.GetTransform());
    // This is a world position, set after parenting, so the blade hangs 2.5 below the holder at
    // the height of the piece. The holder itself passes well above it, and only the blade can
    // touch.
    blade.GetTransform().SetPosition({0, 0.5f, 0});
    blade.AddComponent<BoxCollider>().SetSize({2.0f, 0.1f, 0.1f});
    blade.AddComponent<EventRecorder>(scene.log);
    scene.Box("piece", {0, 0.5f, 2.0f}, {0.2f, 0.2f, 0.2f}, Kind::Static);
    // The offset is applied on each step: 20 * 0.12 = 2.4 takes the blade past the piece at z 2,
    // so the log holds both the enter and the exit.
    scene.Sweep(holder, {0, 0, 0.12f}, 20);
    // The holder carries the blade's Rigidbody and hears of the blade's contacts after the blade.
    EXPECT_THAT(scene.log, ElementsAre("blade collision-enter piece", "holder collision-enter piece",
                                       "piece collision-enter blade", "blade collision-exit piece",
                                       "holder collision-exit piece", "piece collision-exit blade"));
}

TEST(TransformSync, AddingARigidbodyAboveAStaticColliderMakesItCarried)
{
    PhysicsScene scene;
    GameObject& holder = GameObject::Create("holder");
    // Only the holder gets a recorder here. The blade has none and writes no lines of its own,
    // though the piece still names it as the object it met.
    holder.AddComponent<EventRecorder>(scene.log);
    GameObject& blade = GameObject::Create("blade");
    blade.GetTransform().SetParent(&holder.GetTransform());
    blade.GetTransform().SetPosition({0, 0.5f, 0});
    blade.AddComponent<BoxCollider>().SetSize({2.0f, 0.1f, 0.1f});
    scene.Box("piece", {0, 0.5f, 2.0f}, {0.2f, 0.2f, 0.2f}, Kind::Static);
    // Added after the blade's collider exists, so a collider first set up as static has to be
    // handed over to the new body.
    holder.AddComponent<Rigidbody>().SetIsKinematic(true);  // from now on the blade can meet statics
    scene.Sweep(holder, {0, 0, 0.12f}, 20);
    EXPECT_THAT(scene.log, ElementsAre("holder collision-enter piece", "piece collision-enter blade",
                                       "holder collision-exit piece", "piece collision-exit blade"));
}

// ---- a static piece cut loose in a contact callback ----------------------------------------

class CutOnContact final : public Component, public PhysicsEventListener {
public:
    int cuts = 0;
    // The collision's gameObject is the other party, here the piece that was hit. The body is
    // added and pushed while contacts are still being reported, so the backend must cope with a
    // static object turning dynamic inside this callback.
    void OnCollisionEnter(const Collision& c) override
    {
        ++cuts;
        // A piece that already has a body keeps it and is only pushed again; the count still goes
        // up, so a repeated contact shows in the test.
        Rigidbody* body = c.gameObject.GetComponent<Rigidbody>();
        if (!body)
            body = &c.gameObject.AddComponent<Rigidbody>();
        body->AddForce({0, 250, 0});
    }
};

TEST(StaticToDynamic, APieceCutInItsContactCallbackFliesOffOnce)
{
    PhysicsScene scene;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    auto& cutter = row.AddComponent<CutOnContact>();
    GameObject& piece = scene.Box("piece", {0, 0.5f, 1.0f}, {0.2f, 0.2f, 0.2f}, Kind::Static);
    // Eight steps bring the row to z 0.96, just far enough to touch the piece at z 1.
    scene.Sweep(row, {0, 0, 0.12f}, 8);
    ASSERT_EQ(cutter.cuts, 1);
    const Rigidbody* body = piece.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The row goes on to z 2.16, through the place where the piece stood. The piece must have left
    // by then: a second contact would raise the count.
    scene.Sweep(row, {0, 0, 0.12f}, 10);
    EXPECT_EQ(cutter.cuts, 1);
    EXPECT_GT(piece.GetTransform().Position().y, 1.0f);
}

// ---- determinism ---------------------------------------------------------------------------

std::vector<float> RunTenSeconds()
{
    PhysicsScene scene;
    scene.Box("ground", {0, -0.5f, 20}, {10, 1, 60}, Kind::Static);
    for (int i = 0; i < 40; ++i) {
        // Five columns from x -0.6 to 0.6, with integer division below giving eight layers. Crate
        // 7 is in column 2 of layer 1: x = 0.6 - 0.6 = 0, y = 0.2 + 0.25 = 0.45. The small z
        // offset, 0.07 for this crate, makes the stacks slightly uneven.
        const float x = static_cast<float>(i % 5) * 0.3f - 0.6f;
        const float y = 0.2f + static_cast<float>(i / 5) * 0.25f;
        scene.Box("crate" + std::to_string(i), {x, y, 4.0f + 0.01f * static_cast<float>(i)}, {0.2f, 0.2f, 0.2f},
                  Kind::Dynamic);
    }
    GameObject& row = scene.Box("row", {0, 0.3f, 0}, {3.0f, 0.3f, 0.1f}, Kind::Kinematic);
    // 500 steps of 0.02 s are the ten seconds; the row moves 60 units along z and runs into the
    // crates, which start between z 4 and 4.39.
    scene.Sweep(row, {0, 0, 0.12f}, 500);
    std::vector<float> out;
    for (int i = 0; i < 40; ++i) {
        const Transform& t = scene.world.Find("crate" + std::to_string(i))->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        // Seven floats per crate, position first and then rotation; the test below relies on this
        // layout.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(Determinism, TwoRunsOfTheSameSceneAgreeToTheBit)
{
    const std::vector<float> first = RunTenSeconds();
    const std::vector<float> second = RunTenSeconds();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would differ.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The row really pushed the crates along (which ones depends on the order contacts are
    // solved in, which a change of the broadphase may change).
    int pushed = 0;
    // Index 2 is the first crate's z, and each step of 7 goes to the next crate's. No crate starts
    // beyond 4.39, so a z above 5 means it was moved; at least half of the 40 must have been.
    for (std::size_t i = 2; i < first.size(); i += 7)
        pushed += first[i] > 5.0f ? 1 : 0;
    EXPECT_GE(pushed, 20);
}

} // namespace
} // namespace engine::test
