/*
 * Pins down the order in which the World calls Awake, OnEnable, Start, Update, LateUpdate,
 * OnDisable and OnDestroy. Each table row runs a scenario on a fresh Stage, whose Probes write
 * their callbacks to a shared log, and the whole log is compared with the expected list. Awake and
 * OnEnable come at once when an enabled component joins an active object; Start waits for the next
 * frame, and destruction for the end of one. The later tests cover activation order in a
 * hierarchy, the update list and the component version.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using test::Probe;
using Events = std::vector<std::string>;

// What a scenario works with: the world, the log, and a Tick that marks the frame boundary.
struct Stage {
    World& world;
    EventLog& log;
    // The mark goes in before the world runs, so what follows a mark came from that frame or from
    // calls made after it, up to the next mark.
    void Tick()
    {
        log.Add("|");
        world.Tick();
    }
    // The active state is set before the Probe is added, so with active = false the Probe does not
    // wake here.
    Probe& Make(const std::string& label, bool active = true)
    {
        GameObject& object = GameObject::Create(label);
        object.SetActive(active);
        return object.AddComponent<Probe>(log, label);
    }
};

struct LifeCycleCase {
    std::string name;
    std::function<void(Stage&)> scenario;
    Events expected;
};

class LifeCycle : public ::testing::TestWithParam<LifeCycleCase> {};

TEST_P(LifeCycle, CallsInOrder)
{
    EventLog log;  // outlives the world, whose end still calls OnDestroy
    World world;
    Stage stage{world, log};
    GetParam().scenario(stage);
    // Compared while the World is alive, so the OnDestroy calls of its end are not in the expected
    // lists.
    EXPECT_EQ(log.events, GetParam().expected);
}

const LifeCycleCase kCases[] = {
    {"FullCycle",
     [](Stage& s) {
         Probe& a = s.Make("a");
         s.Tick();
         s.Tick();
         // Takes effect at the end of the next Tick, yet that Tick already leaves out Update: the
         // last mark is followed directly by OnDisable and OnDestroy.
         Destroy(a.GetGameObject());
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "|", "a.Update", "a.LateUpdate", "|",
      "a.OnDisable", "a.OnDestroy"}},
    {"ObjectCreatedDuringUpdateStartsNextFrame",
     [](Stage& s) {
         Probe& a = s.Make("a");
         a.onUpdate = [&s](Probe& self) {
             // The count already includes the running update, so this holds in the first frame
             // only and a single b is made.
             if (self.Updates() == 1)
                 s.Make("b");
         };
         s.Tick();
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "|", "b.Start",
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](Stage& s) {
         Probe& a = s.Make("a");
         a.onUpdate = [&s](Probe& self) {
             if (self.Updates() == 1)
                 self.GetGameObject().AddComponent<Probe>(s.log, "b");
         };
         s.Tick();
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "|", "b.Start",
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"DestroyedByAnEarlierUpdateGetsNoUpdate",
     [](Stage& s) {
         Probe& a = s.Make("a");
         Probe& b = s.Make("b");
         // a was made first and updates first, so b has had its Start but loses both Update and
         // LateUpdate.
         a.onUpdate = [&b](Probe&) { Destroy(b.GetGameObject()); };
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "|", "a.Start", "b.Start", "a.Update", "a.LateUpdate",
      "b.OnDisable", "b.OnDestroy"}},
    {"DestroyedByALaterUpdateGetsNoLateUpdate",
     [](Stage& s) {
         Probe& a = s.Make("a");
         Probe& b = s.Make("b");
         // Here the order is reversed: a has already updated when b destroys it, so it loses just
         // LateUpdate.
         b.onUpdate = [&a](Probe&) { Destroy(a.GetGameObject()); };
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "|", "a.Start", "b.Start", "a.Update", "b.Update",
      "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
    {"DeactivatedAndReactivatedWakesAndStartsOnce",
     [](Stage& s) {
         Probe& a = s.Make("a");
         s.Tick();
         // OnDisable and OnEnable come at once from SetActive, outside any Tick; Awake and Start
         // are not repeated.
         a.GetGameObject().SetActive(false);
         s.Tick();
         a.GetGameObject().SetActive(true);
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "|", "a.OnEnable", "|",
      "a.Update", "a.LateUpdate"}},
    {"DeactivatedBeforeItsFirstFrameStartsWhenActiveAgain",
     [](Stage& s) {
         Probe& a = s.Make("a");
         // Start is still owed after this, and comes in the first frame in which the object is
         // active again.
         a.GetGameObject().SetActive(false);
         s.Tick();
         a.GetGameObject().SetActive(true);
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate"}},
    {"AddedToAnInactiveObjectWakesOnActivation",
     [](Stage& s) {
         Probe& a = s.Make("a", false);
         s.Tick();
         a.GetGameObject().SetActive(true);
         s.Tick();
     },
     {"|", "a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate"}},
    {"UnderAnInactiveParentWakesWhenTheParentIsActivated",
     [](Stage& s) {
         GameObject& parent = GameObject::Create("parent");
         parent.SetActive(false);
         Probe& a = s.Make("a");
         a.GetTransform().SetParent(&parent.GetTransform());
         s.Tick();
         parent.SetActive(true);
         s.Tick();
     },
     // Moving under the inactive parent disables it; activation enables it again.
     {"a.Awake", "a.OnEnable", "a.OnDisable", "|", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DisabledComponentHasNoStartUntilEnabled",
     [](Stage& s) {
         Probe& a = s.Make("a", false);
         // Activation still wakes a disabled component, but OnEnable and Start wait for
         // SetEnabled(true).
         a.SetEnabled(false);
         a.GetGameObject().SetActive(true);
         s.Tick();
         s.Tick();
         a.SetEnabled(true);
         s.Tick();
     },
     {"a.Awake", "|", "|", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DisabledInAwakeGetsNoOnEnable",
     [](Stage& s) {
         GameObject& object = GameObject::Create("a");
         // The hook has to be in place before Awake, and adding a Probe to an active object would
         // wake it inside AddComponent.
         object.SetActive(false);
         Probe& a = object.AddComponent<Probe>(s.log, "a");
         a.onAwake = [](Probe& self) { self.SetEnabled(false); };
         object.SetActive(true);
         s.Tick();
     },
     {"a.Awake", "|"}},
    {"DisabledAfterStartStopsUpdatesUntilEnabled",
     [](Stage& s) {
         Probe& a = s.Make("a");
         s.Tick();
         a.SetEnabled(false);
         s.Tick();
         a.SetEnabled(true);
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "|", "a.OnEnable", "|",
      "a.Update", "a.LateUpdate"}},
    {"DestroyedBeforeItsFirstFrameNeverStarts",
     [](Stage& s) {
         Probe& a = s.Make("a");
         Destroy(a.GetGameObject());
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.OnDisable", "a.OnDestroy"}},
    {"NeverWokenObjectGetsNoDestroyCallbacks",
     [](Stage& s) {
         Probe& a = s.Make("a", false);
         // A Probe that never had Awake is freed without OnDisable or OnDestroy, so the log holds
         // the frame mark alone.
         Destroy(a.GetGameObject());
         s.Tick();
     },
     {"|"}},
    {"DisabledComponentGetsOnDestroyWithoutOnDisable",
     [](Stage& s) {
         Probe& a = s.Make("a");
         s.Tick();
         a.SetEnabled(false);
         // Discards the earlier events, among them the OnDisable from SetEnabled(false), so the
         // list shows that destroying does not send a second one.
         s.log.Take();
         Destroy(a);
         s.Tick();
     },
     {"|", "a.OnDestroy"}},
    {"DeactivatedInItsOwnUpdateGetsNoLateUpdate",
     [](Stage& s) {
         Probe& a = s.Make("a");
         // OnDisable comes from within the update, ahead of the LateUpdate pass, which then skips
         // the object.
         a.onUpdate = [](Probe& self) { self.GetGameObject().SetActive(false); };
         s.Tick();
     },
     {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.OnDisable"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifeCycle, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.name; });

TEST(LifeCycleOrder, ChildrenWakeAfterTheirParentOnActivation)
{
    EventLog log;  // outlives the world, whose end still calls OnDestroy
    World world;
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Probe>(log, "child");
    // Added after the child's Probe, so the expected order must come from the hierarchy: the
    // parent gets Awake and OnEnable before the child gets either.
    parent.AddComponent<Probe>(log, "parent");
    parent.SetActive(true);
    EXPECT_EQ(log.events, (Events{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
}

// The World stops calling the empty Update and LateUpdate of a class that has none of its own;
// a class that inherits one from a base other than Component keeps getting it.
class Counting : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class InheritsUpdate : public Counting {
public:
    int lateUpdates = 0;

protected:
    void LateUpdate() override { ++lateUpdates; }
};
class Silent : public Component {};

TEST(LifeCycleOrder, InheritedUpdatesKeepRunningEveryFrame)
{
    World world;
    GameObject& object = GameObject::Create("o");
    auto& inherits = object.AddComponent<InheritsUpdate>();
    object.AddComponent<Silent>();
    auto& counting = object.AddComponent<Counting>();
    for (int i = 0; i < 4; ++i)
        world.Tick();
    EXPECT_EQ(inherits.updates, 4);
    EXPECT_EQ(inherits.lateUpdates, 4);
    EXPECT_EQ(counting.updates, 4);
}

// Classes with neither Update nor LateUpdate leave the World's update list once it has seen one:
// the others keep their order, and one switched on during the pass still runs in that pass.
TEST(LifeCycleOrder, IdleComponentsLeaveTheUpdateListWithoutChangingTheOrder)
{
    EventLog log;
    World world;
    // Each object gets a Silent ahead of its Probe, so the update list starts with idle entries
    // between the ones that matter.
    const auto make = [&log](const std::string& label) -> Probe& {
        GameObject& object = GameObject::Create(label);
        object.AddComponent<Silent>();
        return object.AddComponent<Probe>(log, label);
    };
    Probe& a = make("a");
    Probe& b = make("b");
    world.Tick();
    world.Tick();
    // b is off when the frame begins and is switched on by a, which runs earlier; it must still
    // run in that same pass and keep its place ahead of c.
    b.SetEnabled(false);
    a.onUpdate = [&b](Probe&) { b.SetEnabled(true); };
    make("c");
    log.events.clear();
    world.Tick();  // c starts this frame
    world.Tick();
    // The leading dot in the suffix keeps LateUpdate events out.
    Events updates;
    for (const std::string& e : log.events)
        if (e.ends_with(".Update"))
            updates.push_back(e);
    EXPECT_EQ(updates, (Events{"a.Update", "b.Update", "c.Update", "a.Update", "b.Update", "c.Update"}));
}

class Copyable final : public Cloneable<Copyable> {};

// Systems cache what they derive from an object's component list until this version changes.
TEST(ComponentsVersion, ChangesWhenAComponentIsAddedOrFreedOnly)
{
    World world;
    GameObject& object = GameObject::Create("object");
    const std::uint64_t initial = object.ComponentsVersion();
    Component& first = object.AddComponent<Component>();
    const std::uint64_t afterAdd = object.ComponentsVersion();
    EXPECT_NE(afterAdd, initial);

    // Switching an object or component on and off leaves the list alone, so a cache built from it
    // stays valid.
    object.SetActive(false);
    object.SetActive(true);
    first.SetEnabled(false);
    world.Tick();
    EXPECT_EQ(object.ComponentsVersion(), afterAdd);

    Destroy(first);
    EXPECT_EQ(object.ComponentsVersion(), afterAdd);  // still in the list until the frame ends
    world.Tick();
    EXPECT_TRUE(object.Components().empty());
    EXPECT_NE(object.ComponentsVersion(), afterAdd);

    object.AddComponent<Copyable>();
    GameObject& copy = Instantiate(object);
    ASSERT_EQ(copy.Components().size(), 1u);
    // A copied component counts as an addition too: the copy's version must differ from that of an
    // object with no components.
    EXPECT_NE(copy.ComponentsVersion(), GameObject::Create("fresh").ComponentsVersion());
}

} // namespace
} // namespace engine
