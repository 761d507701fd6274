#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// At 6 units a second a row moves 0.12 a fixed step.
constexpr Vector3 kRowStep{0.0f, 0.0f, 0.12f};

struct SweepCase {
    const char* name;
    Kind mover;
    Kind target;
    bool targetTrigger;
    std::vector<std::string> expected;
};

class KinematicSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(KinematicSweep, ReportsEachBeginOnce)
{
    const SweepCase& c = GetParam();
    PhysicsScene scene;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, c.mover);
    scene.Box("target", {0, 0.5f, 2.0f}, {0.2f, 0.2f, 0.2f}, c.target, c.targetTrigger, false);
    // 40 steps carry the row 4.8 units: into the target and, unless pushed along, out again.
    scene.Sweep(row, kRowStep, 40);
    EXPECT_THAT(scene.log, ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KinematicSweep,
    ::testing::Values(
        SweepCase{"IntoStatic", Kind::Kinematic, Kind::Static, false,
                  {"row collision-enter target", "target collision-enter row", "row collision-exit target",
                   "target collision-exit row"}},
        // The pushed box is knocked ahead, faster than the row: one begin, one end.
        SweepCase{"IntoDynamic", Kind::Kinematic, Kind::Dynamic, false,
                  {"row collision-enter target", "target collision-enter row", "row collision-exit target",
                   "target collision-exit row"}},
        SweepCase{"ThroughStaticTrigger", Kind::Kinematic, Kind::Static, true,
                  {"row trigger-enter target", "target trigger-enter row", "row trigger-exit target",
                   "target trigger-exit row"}},
        SweepCase{"StaticIntoStatic", Kind::Static, Kind::Static, false, {}},
        SweepCase{"StaticThroughStaticTrigger", Kind::Static, Kind::Static, true, {}},
        SweepCase{"KinematicIntoKinematic", Kind::Kinematic, Kind::Kinematic, false, {}},
        SweepCase{"KinematicThroughKinematicTrigger", Kind::Kinematic, Kind::Kinematic, true,
                  {"row trigger-enter target", "target trigger-enter row", "row trigger-exit target",
                   "target trigger-exit row"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsContacts, DynamicBoxLandingOnStaticGroundBeginsOnce)
{
    PhysicsScene scene;
    scene.Box("ground", {0, -0.5f, 0}, {10, 1, 10}, Kind::Static);
    scene.Box("crate", {0, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    scene.Steps(150);
    EXPECT_THAT(scene.log, ElementsAre("ground collision-enter crate", "crate collision-enter ground"));
    EXPECT_NEAR(scene.world.Find("crate")->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST(PhysicsContacts, CollisionCarriesTheOtherObjectTagAndBody)
{
    struct TagReader final : Component, PhysicsEventListener {
        std::string tag;
        bool otherHasBody = true;
        Vector3 normal;
        Vector3 point;
        void OnCollisionEnter(const Collision& c) override
        {
            tag = c.gameObject.Tag();
            otherHasBody = c.rigidbody != nullptr;
            normal = c.normal;
            point = c.point;
        }
    };
    PhysicsScene scene;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    auto& reader = row.AddComponent<TagReader>();
    scene.Box("wall", {0, 0.5f, 1.0f}, {1, 1, 0.2f}, Kind::Static).SetTag("obstacle");
    scene.Sweep(row, kRowStep, 10);
    EXPECT_EQ(reader.tag, "obstacle");
    EXPECT_FALSE(reader.otherHasBody);
    // The wall's near face is at z = 0.9; the normal points from the wall back at the row.
    EXPECT_NEAR(reader.point.z, 0.9f, 0.13f);
    EXPECT_LT(reader.normal.z, -0.9f);
}

TEST(PhysicsContacts, EventsOfOneStepComeInBodyOrderEndsFirst)
{
    PhysicsScene scene;
    // Two triggers side by side: the row leaves the first in the step it enters the second.
    scene.Box("first", {0, 0.5f, 1.0f}, {1, 1, 1.0f}, Kind::Static, true);
    scene.Box("second", {0, 0.5f, 2.05f}, {1, 1, 1.0f}, Kind::Static, true);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {0.2f, 0.1f, 0.05f}, Kind::Kinematic);
    scene.Sweep(row, kRowStep, 12);
    scene.log.clear();
    // Find the step where the row (at z = 1.55 +- 0.025) hands over from the first trigger.
    for (int i = 0; i < 10 && scene.log.empty(); ++i)
        scene.Sweep(row, kRowStep, 1);
    EXPECT_THAT(scene.log, ElementsAre("first trigger-exit row", "row trigger-exit first",
                                       "second trigger-enter row", "row trigger-enter second"));
}

TEST(PhysicsContacts, AThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    struct Thrower final : Component, PhysicsEventListener {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    LogCapture capture;
    PhysicsScene scene;
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    row.AddComponent<Thrower>();
    row.AddComponent<EventRecorder>(scene.log);
    scene.Box("wall", {0, 0.5f, 1.0f}, {1, 1, 0.2f}, Kind::Static);
    scene.Sweep(row, kRowStep, 8);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "A contact callback on 'row' failed: boom"));
    EXPECT_THAT(scene.log, ElementsAre("row collision-enter wall", "row collision-enter wall",
                                       "wall collision-enter row"));
}

struct LayerCase {
    const char* name;
    int rowLayer;
    int wallLayer;
    bool collide;
    std::size_t events;
};

class LayerMatrixFilter : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrixFilter, KeepsApartWhatTheMatrixSeparates)
{
    const LayerCase& c = GetParam();
    PhysicsScene scene;
    scene.physics.SetLayerCollision(8, 9, false);
    scene.physics.SetLayerCollision(c.rowLayer, c.wallLayer, c.collide);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    row.SetLayer(c.rowLayer);
    // A static collider takes its object's layer when it is added (or moved).
    GameObject& wall = GameObject::Create("wall");
    wall.SetLayer(c.wallLayer);
    wall.GetTransform().SetPosition({0, 0.5f, 1.0f});
    wall.AddComponent<BoxCollider>().SetSize({1, 1, 0.2f});
    wall.AddComponent<EventRecorder>(scene.log);
    scene.Sweep(row, kRowStep, 20);
    EXPECT_EQ(scene.log.size(), c.events);
}

TEST(LayerMatrixFilter, AMovingBodyChangingLayerIsFilteredAtOnce)
{
    PhysicsScene scene;
    scene.physics.SetLayerCollision(0, 9, false);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {2.0f, 0.1f, 0.1f}, Kind::Kinematic);
    scene.Box("wall", {0, 0.5f, 1.0f}, {1, 1, 0.2f}, Kind::Static);
    row.SetLayer(9);
    scene.Sweep(row, kRowStep, 20);
    EXPECT_THAT(scene.log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixFilter,
                         ::testing::Values(LayerCase{"SameLayer", 0, 0, true, 4},
                                           LayerCase{"Separated", 8, 9, false, 0},
                                           LayerCase{"SeparatedOtherWayRound", 9, 8, false, 0},
                                           LayerCase{"OtherPairStillMeets", 8, 10, true, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

// The world remembers which components of an object hear contacts; that memory must follow
// components added and freed between contacts, and one added by a callback hears the rest.
class AddsRecorderOnEnter final : public Component, public PhysicsEventListener {
public:
    explicit AddsRecorderOnEnter(std::vector<std::string>& log) : m_log(log) {}
    void OnCollisionEnter(const Collision&) override
    {
        m_log.push_back(GetGameObject().Name() + " adds a recorder");
        GetGameObject().AddComponent<EventRecorder>(m_log);
    }

private:
    std::vector<std::string>& m_log;
};

TEST(PhysicsContacts, ListenersAddedOrFreedBetweenContactsAreHeardOrNot)
{
    PhysicsScene scene;
    GameObject& wall = scene.Box("wall", {0, 0.5f, 1.0f}, {2.0f, 1.0f, 0.1f}, Kind::Static);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    Destroy(*row.GetComponent<EventRecorder>());
    scene.world.Tick();  // frees it (the row does not move, so nothing touches yet)
    scene.log.clear();
    row.AddComponent<AddsRecorderOnEnter>(scene.log);

    scene.Sweep(row, {0, 0, 0.12f}, 8);  // meets the wall; the recorder added hears the same event
    EXPECT_THAT(scene.log, ::testing::ElementsAre("wall collision-enter row", "row adds a recorder",
                                                  "row collision-enter wall"));
    scene.log.clear();
    scene.Sweep(row, {0, 0, 0.5f}, 3);  // through and past it: the added recorder hears the end
    EXPECT_THAT(scene.log, ::testing::ElementsAre("wall collision-exit row", "row collision-exit wall"));

    Destroy(*wall.GetComponent<EventRecorder>());
    scene.world.Tick();
    scene.log.clear();
    scene.Sweep(row, {0, 0, -0.5f}, 4);  // back through the wall, which no longer listens
    EXPECT_THAT(scene.log, ::testing::ElementsAre("row adds a recorder", "row collision-enter wall",
                                                  "row collision-enter wall", "row collision-exit wall",
                                                  "row collision-exit wall"));
}

// Most of a road's pieces freed in one frame, one of them while the row touches it: the row hears
// that one end, and still meets the pieces left, each once.
TEST(PhysicsContacts, PiecesLeftAfterMostAreDestroyedAreStillMet)
{
    PhysicsScene scene;
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 10; ++i)
        pieces.push_back(&scene.Box("piece" + std::to_string(i), {0, 0.5f, 1.0f + static_cast<float>(i)},
                                    {0.5f, 0.5f, 0.2f}, Kind::Static));
    GameObject& row = scene.Box("row", {0, 0.5f, 1.0f}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    scene.Steps(1);
    ASSERT_THAT(scene.log, ElementsAre("piece0 collision-enter row", "row collision-enter piece0"));
    scene.log.clear();

    for (const int i : {0, 1, 3, 4, 6, 7, 9})
        Destroy(*pieces[static_cast<std::size_t>(i)]);
    scene.world.Tick();
    EXPECT_THAT(scene.log, ElementsAre("row collision-exit piece0"));
    EXPECT_EQ(scene.physics.BodyCount(), 4);
    scene.log.clear();

    scene.Sweep(row, {0, 0, 0.1f}, 90);
    std::vector<std::string> enters;
    for (const std::string& line : scene.log)
        if (line.starts_with("row collision-enter"))
            enters.push_back(line);
    EXPECT_THAT(enters, ElementsAre("row collision-enter piece2", "row collision-enter piece5",
                                    "row collision-enter piece8"));
}

} // namespace
} // namespace engine::test
