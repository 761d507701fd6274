/*
 * Checks what listeners hear when one side of a touching trigger pair goes away without moving
 * out. The table test brings a row to rest inside a trigger, removes one side in one of several
 * ways, and expects the exit lines at once and then silence. The other tests use a listener that
 * acts from inside its enter callback, or bring a trigger back after it was switched off. They all
 * read the scene's log, so the order of its lines is part of what is checked.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsTestScene.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Ways for a side to vanish. The last two take just its collider and leave the object active,
// which changes who hears the exit.
enum class Ending { Deactivate, DeactivateParent, Destroy, DestroyInFrame, DisableCollider, DestroyCollider };
enum class Side { Trigger, Row };

struct EndingCase {
    const char* name;
    Side gone;
    Ending how;
    // An object that is deactivated or destroyed hears nothing itself, so those cases expect one
    // line, from the other side.
    std::vector<std::string> expected;  // after the row has entered
};

class TriggerExitOnRemoval : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TriggerExitOnRemoval, TellsTheSideThatStays)
{
    const EndingCase& c = GetParam();
    PhysicsScene scene;
    GameObject& holder = GameObject::Create("holder");
    GameObject& trigger = scene.Box("trigger", {0, 0.5f, 1.0f}, {1, 1, 1}, Kind::Static, true);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    GameObject& gone = c.gone == Side::Trigger ? trigger : row;
    // Done in every case, though it matters just for DeactivateParent, where switching off the
    // holder must take its child along.
    gone.GetTransform().SetParent(&holder.GetTransform());
    // The trigger spans z = 0.5 to 1.5. Eight steps leave the row at 0.96, well inside, so an exit
    // after this cannot come from movement.
    scene.Sweep(row, {0, 0, 0.12f}, 8);
    ASSERT_THAT(scene.log, ElementsAre("trigger trigger-enter row", "row trigger-enter trigger"));
    scene.log.clear();

    switch (c.how) {
    // No step follows the calls that deactivate or disable: their exit lines must be in the log
    // when the call returns.
    case Ending::Deactivate: gone.SetActive(false); break;
    case Ending::DeactivateParent: holder.SetActive(false); break;
    case Ending::Destroy:
        Destroy(gone);
        scene.physics.Step();  // a destroyed object is dropped at the next step
        break;
    case Ending::DestroyInFrame:
        Destroy(gone);
        scene.world.Tick();  // or, at the latest, when the frame frees it
        break;
    case Ending::DisableCollider: gone.GetComponent<BoxCollider>()->SetEnabled(false); break;
    case Ending::DestroyCollider:
        // Destroys the component, not the object. The exit is expected once the tick has freed it.
        Destroy(*gone.GetComponent<BoxCollider>());
        scene.world.Tick();
        break;
    }
    EXPECT_THAT(scene.log, ElementsAreArray(c.expected));

    // Nothing more arrives later, and the pair is forgotten.
    scene.log.clear();
    // The survivor still stands where it was, so an exit reported twice or a pair left behind
    // would show up in these steps.
    scene.Steps(3);
    EXPECT_THAT(scene.log, IsEmpty());
    EXPECT_EQ(scene.physics.TouchingPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TriggerExitOnRemoval,
    ::testing::Values(
        EndingCase{"TriggerDeactivated", Side::Trigger, Ending::Deactivate, {"row trigger-exit trigger"}},
        EndingCase{"RowDeactivated", Side::Row, Ending::Deactivate, {"trigger trigger-exit row"}},
        EndingCase{"TriggerParentDeactivated", Side::Trigger, Ending::DeactivateParent, {"row trigger-exit trigger"}},
        EndingCase{"TriggerDestroyed", Side::Trigger, Ending::Destroy, {"row trigger-exit trigger"}},
        EndingCase{"RowDestroyed", Side::Row, Ending::Destroy, {"trigger trigger-exit row"}},
        EndingCase{"TriggerDestroyedOutsideAStep", Side::Trigger, Ending::DestroyInFrame, {"row trigger-exit trigger"}},
        // The object stays active: its own listeners hear of the end as well.
        EndingCase{"TriggerColliderDisabled", Side::Trigger, Ending::DisableCollider,
                   {"row trigger-exit trigger", "trigger trigger-exit row"}},
        EndingCase{"RowColliderDestroyed", Side::Row, Ending::DestroyCollider,
                   {"trigger trigger-exit row", "row trigger-exit trigger"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Runs `action` from inside the callback, with markers around it.
class ActingListener final : public Component, public PhysicsEventListener {
public:
    ActingListener(std::vector<std::string>& log, std::function<void(Collider&)> action)
        : m_log(log), m_action(std::move(action))
    {
    }
    void OnTriggerEnter(Collider& other) override
    {
        m_log.push_back("act begins");
        // The markers show whether an event was delivered while the action ran: such a line would
        // stand between them.
        m_action(other);
        m_log.push_back("act ends");
    }

private:
    std::vector<std::string>& m_log;
    std::function<void(Collider&)> m_action;
};

TEST(TriggerExitOnRemoval, DeactivatingTheTriggerInsideItsEnterCallbackEndsAfterTheCallback)
{
    PhysicsScene scene;
    scene.Box("trigger", {0, 0.5f, 1.0f}, {1, 1, 1}, Kind::Static, true);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    // Added after the recorder that Box gave the row, so the row's own enter line comes before
    // "act begins".
    row.AddComponent<ActingListener>(scene.log, [](Collider& other) { other.GetGameObject().SetActive(false); });
    scene.Sweep(row, {0, 0, 0.12f}, 8);
    // The exit stands after "act ends", so it waited for the callback to return. The trigger is
    // inactive by then and gets no line.
    EXPECT_THAT(scene.log, ElementsAre("trigger trigger-enter row", "row trigger-enter trigger", "act begins",
                                       "act ends", "row trigger-exit trigger"));
}

TEST(TriggerExitOnRemoval, ADestroyedTriggerTakesNoFurtherEnter)
{
    PhysicsScene scene;
    // Both triggers span z = 0.5 to 1.5 and overlap in x, so the wide row reaches them in the same
    // step and both enters are due together.
    GameObject& first = scene.Box("first", {0, 0.5f, 1.0f}, {1, 1, 1}, Kind::Static, true);
    scene.Box("second", {0.2f, 0.5f, 1.0f}, {1, 1, 1}, Kind::Static, true);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    // The first enter destroys the other trigger, whose enter of the same step must not arrive.
    auto& destroyer = row.AddComponent<ActingListener>(scene.log, [&](Collider& other) {
        // Destroys the second trigger just on the first one's enter. Were the second enter still
        // delivered, the log would hold more lines, with another pair of markers.
        if (&other.GetGameObject() == &first)
            Destroy(*scene.world.Find("second"));
    });
    (void)destroyer;
    scene.Sweep(row, {0, 0, 0.12f}, 8);
    EXPECT_THAT(scene.log, ElementsAre("first trigger-enter row", "row trigger-enter first", "act begins",
                                       "act ends"));
}

TEST(TriggerExitOnRemoval, ReactivatedTriggerIsEnteredAgain)
{
    PhysicsScene scene;
    GameObject& trigger = scene.Box("trigger", {0, 0.5f, 1.0f}, {1, 1, 1}, Kind::Static, true);
    GameObject& row = scene.Box("row", {0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Kind::Kinematic);
    scene.Sweep(row, {0, 0, 0.12f}, 8);
    trigger.SetActive(false);
    scene.Steps(1);
    // Drops the first enters and the exit caused by the deactivation, leaving just what follows
    // the return.
    scene.log.clear();
    // The row has not moved since, so the enter must come from the trigger's return alone.
    trigger.SetActive(true);
    scene.Steps(1);
    // Back as a new body, made after the row.
    EXPECT_THAT(scene.log, ElementsAre("row trigger-enter trigger", "trigger trigger-enter row"));
}

} // namespace
} // namespace engine::test
