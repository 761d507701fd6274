/*
 * Pins down what Destroy does at once and what it leaves to the frame. Handles, searches and
 * component lookups stop seeing a destroyed object as soon as the call returns, while OnDisable,
 * OnDestroy and the release of memory wait for a point in World::Tick after the Render stage.
 * Several tests let Probe components write to an EventLog, empty it after a settling Tick, destroy
 * something, tick again and compare the order of events. The log is declared before the World,
 * because the World's end still makes awake probes write to it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using test::Probe;
using Events = std::vector<std::string>;

// Tells the test when its memory is given back.
class FreedFlag : public Component {
public:
    explicit FreedFlag(bool& freed) : m_freed(freed) {}
    // Only the destructor sets the flag, so it marks the freeing itself and not the OnDestroy
    // callback, which can run while the memory is still held.
    ~FreedFlag() override { m_freed = true; }

private:
    // Refers to the test's own variable, which therefore has to outlive the component.
    bool& m_freed;
};

// No Tick runs in this test, so what it checks is the immediate effect of Destroy, before any
// callback or freeing.
TEST(Destroy, HandlesCompareEmptyAtOnceForTheWholeSubtree)
{
    EventLog log;
    World world;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Probe> childProbe(&child.AddComponent<Probe>(log, "child"));
    // A copy made before Destroy has to empty together with the handle it was made from.
    Ref<Probe> copy = childProbe;

    Destroy(parent);

    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(childProbe.Get(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_EQ(world.Find("parent"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    // The reference to child may still be used, since no Tick has freed the object yet; the lookup
    // itself hides the destroyed component.
    EXPECT_EQ(child.GetComponent<Probe>(), nullptr);
}

// Handles share their object's liveness only from the first one on: one first taken between
// Destroy and the freeing must start out empty, and stay safe to ask after the freeing.
TEST(Destroy, AHandleFirstTakenAfterDestroyIsEmptyAndOutlivesTheObject)
{
    World world;
    GameObject& object = GameObject::Create("object");
    bool freed = false;
    FreedFlag& flag = object.AddComponent<FreedFlag>(freed);
    Destroy(object);

    Ref<GameObject> objectRef(&object);
    Ref<FreedFlag> flagRef(&flag);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(flagRef);
    world.Tick();
    // An ASSERT, because the two checks after it prove nothing unless the memory is really gone.
    ASSERT_TRUE(freed);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(flagRef.Get(), nullptr);
}

TEST(Destroy, ComponentAloneLeavesItsObjectAndSiblings)
{
    EventLog log;
    World world;
    GameObject& object = GameObject::Create("object");
    Probe& a = object.AddComponent<Probe>(log, "a");
    Probe& b = object.AddComponent<Probe>(log, "b");
    Ref<GameObject> objectRef(&object);
    // The first Tick gets Start and the other opening events out of the way, so that the log below
    // holds one frame only.
    world.Tick();
    log.Take();

    Destroy(a);
    EXPECT_TRUE(objectRef);
    // GetComponent has to pass over a, although a was added first and is still in memory.
    EXPECT_EQ(object.GetComponent<Probe>(), &b);
    world.Tick();

    // The destroyed component gets no Update in the frame that removes it, and its callbacks come
    // after the LateUpdate of its sibling.
    EXPECT_EQ(log.events, (Events{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    // By now the list itself has dropped a, so b has moved from index 1 to index 0.
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.Components()[0].get(), &b);
}

TEST(Destroy, CallbacksAndFreeingComeAfterRenderAndBeforeEndOfFrame)
{
    EventLog log;
    World world;
    bool freed = false;
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Probe>(log, "victim");
    victim.AddComponent<FreedFlag>(freed);
    Probe& killer = GameObject::Create("killer").AddComponent<Probe>(log, "killer");
    world.Tick();
    log.Take();
    // The victim was created first, so its Update has already run when the killer's Update
    // destroys it. Its LateUpdate is then skipped, which is why the expected events lack one.
    killer.onUpdate = [&victim, &freed](Probe&) {
        Destroy(victim);
        EXPECT_FALSE(freed);
    };
    world.AddStageHook(FrameStage::Render, [&] {
        log.Add("render");
        EXPECT_FALSE(freed);
    });
    // The text is chosen when the hook runs, so it records whether the memory was already gone at
    // EndOfFrame.
    world.AddStageHook(FrameStage::EndOfFrame, [&] { log.Add(freed ? "end:freed" : "end:alive"); });

    world.Tick();

    EXPECT_EQ(log.events, (Events{"victim.Update", "killer.Update", "killer.LateUpdate", "render", "victim.OnDisable",
                                  "victim.OnDestroy", "end:freed"}));
}

struct PairCase {
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    // 'P' destroys the parent, 'C' the child object, 'c' the child's component, in this order.
    std::string order;
};

class DestroyParentAndChild : public ::testing::TestWithParam<PairCase> {};

// Overlapping calls must not double the callbacks: with "PC" the child is already going with its
// parent when its own turn comes, and with "PP" the second call changes nothing.
TEST_P(DestroyParentAndChild, EachGetsItsCallbacksOnce)
{
    EventLog log;
    World world;
    bool parentFreed = false;
    bool childFreed = false;
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Probe>(log, "parent");
    parent.AddComponent<FreedFlag>(parentFreed);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Probe& childProbe = child.AddComponent<Probe>(log, "child");
    child.AddComponent<FreedFlag>(childFreed);
    world.Tick();
    log.Take();

    // For "cP" this destroys the child's component and then the parent, yet the expected log still
    // begins with the parent's events.
    for (const char step : GetParam().order) {
        if (step == 'P')
            Destroy(parent);
        else if (step == 'C')
            Destroy(child);
        else
            Destroy(childProbe);
    }
    world.Tick();

    // Destroyed callbacks of a tree go parent first, whatever the order of the calls.
    EXPECT_EQ(log.events,
              (Events{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    // The parent was the scene's only root, the child having been moved under it, so 0 shows that
    // the parent has left the scene.
    EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, DestroyParentAndChild,
                         ::testing::Values(PairCase{"ParentThenChild", "PC"}, PairCase{"ChildThenParent", "CP"},
                                           PairCase{"ComponentThenParent", "cP"},
                                           PairCase{"ParentThenComponent", "Pc"},
                                           PairCase{"ParentTwice", "PP"}),
                         [](const auto& p) { return p.param.name; });

TEST(Destroy, DestroyedDuringOnDestroyGoesInTheSameFrame)
{
    EventLog log;
    World world;
    Probe& first = GameObject::Create("first").AddComponent<Probe>(log, "first");
    GameObject& second = GameObject::Create("second");
    second.AddComponent<Probe>(log, "second");
    world.Tick();
    log.Take();
    // Runs while destroy callbacks are already being handed out, so the request for second arrives
    // in the middle of that work and must still be met before EndOfFrame.
    first.onDestroy = [&second](Probe& self) {
        Destroy(second);
        Destroy(self.GetGameObject());  // already going: ignored
    };
    world.AddStageHook(FrameStage::EndOfFrame, [&] { log.Add("end"); });

    Destroy(first.GetGameObject());
    world.Tick();

    // The first object was destroyed before the Tick and gets no Update; second was still alive
    // then, so it updates normally before its own callbacks.
    EXPECT_EQ(log.events,
              (Events{"second.Update", "second.LateUpdate", "first.OnDisable", "first.OnDestroy", "second.OnDisable",
                      "second.OnDestroy", "end"}));
    EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 0);
}

TEST(Destroy, ObjectCreatedDuringOnDestroyLivesOn)
{
    EventLog log;
    World world;
    Probe& dying = GameObject::Create("dying").AddComponent<Probe>(log, "dying");
    dying.onDestroy = [&log](Probe&) { GameObject::Create("heir").AddComponent<Probe>(log, "heir"); };
    // Destroyed before any Tick, the object still gets OnDestroy; without that call heir would not
    // exist.
    Destroy(dying.GetGameObject());
    world.Tick();
    log.Take();
    world.Tick();

    ASSERT_NE(world.Find("heir"), nullptr);
    // The heir appears too late in the first Tick to start there, so its Start falls in the second
    // one, before its first Update.
    EXPECT_EQ(log.events, (Events{"heir.Start", "heir.Update", "heir.LateUpdate"}));
}

// Objects put under a parent that is already destroyed go with it: they get their destroy
// callbacks, never Start, and nothing keeps a pointer to them once they are freed.
struct LateChildCase {
    std::string name;
    // Picks Instantiate straight under the destroyed parent instead of SetParent on a finished
    // object. The disabled field is read only in the SetParent way.
    bool byInstantiate;
    bool disabled;  // so that it waits for Start while its parent is freed
};

class ChildOfADestroyedParent : public ::testing::TestWithParam<LateChildCase> {};

TEST_P(ChildOfADestroyedParent, GoesWithTheParent)
{
    EventLog log;
    World world;
    GameObject& parent = GameObject::Create("parent");
    GameObject& original = GameObject::Create("original");
    // Keeps the original's Probe asleep, so it adds nothing to the log and any event there must
    // come from the late object.
    original.SetActive(false);
    original.AddComponent<Probe>(log, "late");
    world.Tick();
    Destroy(parent);

    GameObject* late = nullptr;
    if (GetParam().byInstantiate) {
        late = &Instantiate(original, &parent.GetTransform());
        // Activating a copy that is already destroyed must not wake it, hence the empty log
        // expected for this way.
        late->SetActive(true);
    } else {
        late = &GameObject::Create("late");
        // While the object is inactive its Probe does not wake, so the enabled state can be
        // settled first. SetActive(true) then brings Awake, and OnEnable only if the Probe is
        // enabled.
        late->SetActive(false);
        late->AddComponent<Probe>(log, "late").SetEnabled(!GetParam().disabled);
        late->SetActive(true);
        late->GetTransform().SetParent(&parent.GetTransform());
    }
    Ref<GameObject> lateRef(late);
    EXPECT_FALSE(lateRef) << "destroyed with its parent at once";
    world.Tick();
    // The first Tick frees the late object; the second would run into any list that still pointed
    // at it.
    world.Tick();

    EXPECT_FALSE(lateRef);
    if (GetParam().byInstantiate) {
        EXPECT_TRUE(log.events.empty());
    } else if (GetParam().disabled) {
        // OnDisable answers an earlier OnEnable. The disabled Probe never had one, so it goes from
        // Awake straight to OnDestroy.
        EXPECT_EQ(log.events, (Events{"late.Awake", "late.OnDestroy"}));
    } else {
        EXPECT_EQ(log.events, (Events{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ChildOfADestroyedParent,
                         ::testing::Values(LateChildCase{"SetParent", false, false},
                                           LateChildCase{"SetParentDisabled", false, true},
                                           LateChildCase{"Instantiate", true, false}),
                         [](const auto& p) { return p.param.name; });

TEST(Destroy, ADestroyedChildIsNoLongerFoundByPath)
{
    World world;
    GameObject& root = GameObject::Create("root");
    GameObject& old = GameObject::Create("Road");
    old.GetTransform().SetParent(&root.GetTransform());
    // No Tick follows, so the old object still waits for its freeing when a second "Road" joins
    // the same parent. Both kinds of search have to skip the old one, although it came first.
    Destroy(old);
    GameObject& replacement = GameObject::Create("Road");
    replacement.GetTransform().SetParent(&root.GetTransform());

    ASSERT_NE(root.GetTransform().Find("Road"), nullptr);
    EXPECT_EQ(&root.GetTransform().Find("Road")->GetGameObject(), &replacement);
    EXPECT_EQ(world.Find("root/Road"), &replacement);
    Destroy(replacement);
    EXPECT_EQ(root.GetTransform().Find("Road"), nullptr);
}

// Many objects go in one frame, from the scene's roots and from a parent's children at once.
TEST(Destroy, ManyInOneFrameLeaveTheOthersInTheirOrder)
{
    World world;
    GameObject& parent = GameObject::Create("parent");
    // Plain pointers: after the Tick below, entries 0, 3 and 5 of both lists point to freed
    // objects and must not be used.
    std::vector<GameObject*> roots;
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(&GameObject::Create("root" + std::to_string(i)));
        children.push_back(&GameObject::Create("child" + std::to_string(i)));
        children.back()->GetTransform().SetParent(&parent.GetTransform());
    }
    // Out of order, and a child's own child with it.
    GameObject::Create("grandchild").GetTransform().SetParent(&children[3]->GetTransform());
    // Taking out 5, 0 and 3 leaves 1, 2 and 4. The unsorted order makes sure that no removal
    // relies on positions which an earlier one has shifted.
    for (const int i : {5, 0, 3}) {
        Destroy(*roots[static_cast<std::size_t>(i)]);
        Destroy(*children[static_cast<std::size_t>(i)]);
    }
    world.Tick();

    std::vector<std::string> left;
    for (int i = 0; i < parent.GetTransform().ChildCount(); ++i)
        left.push_back(parent.GetTransform().GetChild(i)->GetGameObject().Name());
    EXPECT_EQ(left, (Events{"child1", "child2", "child4"}));
    for (const char* name : {"root0", "root3", "root5", "parent/child3/grandchild"})
        EXPECT_EQ(world.Find(name), nullptr) << name;
    for (const char* name : {"root1", "root2", "root4", "parent"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    // The rest still move about as before.
    children[4]->GetTransform().SetAsFirstSibling();
    // The moved child stood at index 2 of the three left, so this also checks that positions were
    // kept right after the removals.
    EXPECT_EQ(parent.GetTransform().GetChild(0), &children[4]->GetTransform());
}

TEST(Destroy, EndOfWorldCallsOnDestroyOfEverythingAwake)
{
    EventLog log;
    {
        // The inner scope ends the World while the log lives on to be read.
        World world;
        GameObject::Create("a").AddComponent<Probe>(log, "a");
        GameObject& kept = GameObject::Create("kept");
        kept.AddComponent<Probe>(log, "kept");
        // An object kept across scene loads still ends with the World, and here its callbacks come
        // after those of the ordinary object.
        world.DontDestroyOnLoad(kept);
        world.Tick();
        log.Take();
    }
    EXPECT_EQ(log.events, (Events{"a.OnDisable", "a.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
}

} // namespace
} // namespace engine
