/*
 * Checks that Instantiate copies an object with its children and components as one unit. BuildTree
 * makes a small tree whose Linker points at two things inside it and one outside; the tests copy
 * it and look up the counterparts by path. References into the tree must lead to the copies, and
 * the copies must wake only after that re-pointing. The other tests cover what is left out, world
 * placement under a parent, and inactive originals.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using test::Probe;

// Holds references that Instantiate must re-point when they lead inside the copied tree, and
// notes on wake what it saw through them.
class Linker : public Cloneable<Linker> {
public:
    Ref<GameObject> target;
    Ref<Probe> probe;
    GameObject* rawTarget = nullptr;
    // Seen in Awake.
    bool awakeTargetInOwnTree = false;
    // Stays -1 if Awake never ran or found no target, which sets it apart from a target with no
    // children.
    int awakeTargetChildCount = -1;

    // Runs on the copy with a map from originals to their copies; a reference not listed here
    // would keep leading into the original tree.
    void RemapReferences(const CloneMap& map) override
    {
        map.Remap(target);
        map.Remap(probe);
        map.Remap(rawTarget);
    }

protected:
    void Awake() override
    {
        if (GameObject* t = target.Get()) {
            // Equal roots mean the target was already re-pointed and both objects already hung in
            // the same tree when Awake ran.
            awakeTargetInOwnTree = &t->GetTransform().Root() == &GetTransform().Root();
            awakeTargetChildCount = t->GetTransform().ChildCount();
        }
    }
};

// Has no copy: Instantiate leaves it out.
class Unique : public Component {};

GameObject& MakeChild(GameObject& parent, const std::string& name)
{
    GameObject& child = GameObject::Create(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

// root
//   a (tag "cube", layer 5, at (1,2,3), holds a Probe)
//     a1 (inactive)
//   b (holds a Linker pointing at a, at a's Probe and at `outside`)
struct Tree {
    GameObject& root;
    GameObject& a;
    GameObject& a1;
    GameObject& b;
    Linker& linker;
};

Tree BuildTree(EventLog& log, GameObject& outside)
{
    GameObject& root = GameObject::Create("root");
    GameObject& a = MakeChild(root, "a");
    a.SetTag("cube");
    a.SetLayer(5);
    a.GetTransform().SetLocalPosition({1, 2, 3});
    a.GetTransform().SetLocalScale({2, 2, 2});
    Probe& probe = a.AddComponent<Probe>(log, "a");
    GameObject& a1 = MakeChild(a, "a1");
    a1.SetActive(false);
    GameObject& b = MakeChild(root, "b");
    // The object is active, so Awake runs inside AddComponent, before the targets are set. The
    // original therefore keeps false and -1, and a copy cannot get better values by mere copying.
    Linker& linker = b.AddComponent<Linker>();
    linker.target = &a;
    linker.probe = &probe;
    linker.rawTarget = &outside;
    return {root, a, a1, b, linker};
}

TEST(Instantiate, CopiesTheWholeTree)
{
    // Declared before the World so that it is destroyed after it: Probes still write to the log
    // when the World ends.
    EventLog log;
    World world;
    GameObject& outside = GameObject::Create("outside");
    const Tree tree = BuildTree(log, outside);

    GameObject& copy = Instantiate(tree.root);

    EXPECT_NE(&copy, &tree.root);
    EXPECT_NE(copy.InstanceId(), tree.root.InstanceId());
    EXPECT_EQ(copy.Name(), "root");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    Transform* a = copy.GetTransform().Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(&a->GetGameObject(), &tree.a);
    EXPECT_EQ(a->GetGameObject().Tag(), "cube");
    EXPECT_EQ(a->GetGameObject().Layer(), 5);
    EXPECT_EQ(a->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(a->LocalScale(), (Vector3{2, 2, 2}));
    Transform* a1 = copy.GetTransform().Find("a/a1");
    ASSERT_NE(a1, nullptr);
    EXPECT_FALSE(a1->GetGameObject().ActiveSelf());
    EXPECT_EQ(copy.GetTransform().GetChild(1)->GetGameObject().Name(), "b");
    EXPECT_NE(a->GetGameObject().GetComponent<Probe>(), nullptr);
    // The original is untouched.
    EXPECT_EQ(tree.root.GetTransform().ChildCount(), 2);
    EXPECT_EQ(tree.linker.target.Get(), &tree.a);
}

TEST(Instantiate, RemapsReferencesInsideTheTreeAndKeepsThoseOutside)
{
    EventLog log;
    World world;
    GameObject& outside = GameObject::Create("outside");
    const Tree tree = BuildTree(log, outside);

    GameObject& copy = Instantiate(tree.root);

    Linker* linker = copy.GetTransform().Find("b")->GetGameObject().GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    GameObject& copiedA = copy.GetTransform().Find("a")->GetGameObject();
    EXPECT_EQ(linker->target.Get(), &copiedA);
    EXPECT_EQ(linker->probe.Get(), copiedA.GetComponent<Probe>());
    // The outside object is not part of the copied tree, so the map leaves this pointer as it was.
    EXPECT_EQ(linker->rawTarget, &outside);
}

TEST(Instantiate, CopiesWakeOnlyOnceTheWholeCopyIsInPlace)
{
    EventLog log;
    World world;
    GameObject& outside = GameObject::Create("outside");
    const Tree tree = BuildTree(log, outside);
    // Drops the a.Awake and a.OnEnable that building the original logged; the copied Probe has the
    // same label, so its events would look alike.
    log.Take();

    GameObject& copy = Instantiate(tree.root);

    const Linker* linker = copy.GetTransform().Find("b")->GetGameObject().GetComponent<Linker>();
    EXPECT_TRUE(linker->awakeTargetInOwnTree);
    // The one child is a1, which counts although it is inactive.
    EXPECT_EQ(linker->awakeTargetChildCount, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST(Instantiate, LeavesOutAComponentThatCannotBeCopiedAndSaysSo)
{
    World world;
    GameObject& original = GameObject::Create("holder");
    original.AddComponent<Unique>();
    // Follows the component that has no copy, to show that skipping one does not stop the rest.
    original.AddComponent<Linker>();
    LogCapture capture;

    GameObject& copy = Instantiate(original);

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unique"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'holder'"));
    EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
    EXPECT_NE(copy.GetComponent<Linker>(), nullptr);
}

TEST(Instantiate, PlacesTheCopyAtAWorldPositionUnderAParent)
{
    World world;
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& original = GameObject::Create("original");
    original.GetTransform().SetPosition({1, 1, 1});

    // The position is in world space and replaces the original's (1,1,1): with the parent at x =
    // 10, world x = 0 becomes local x = 0 - 10 = -10.
    GameObject& copy = Instantiate(original, {0, 5, 0}, Quaternion::Euler(0, 90, 0), &parent.GetTransform());

    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    const Vector3 p = copy.GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(copy.GetTransform().LocalPosition().x, -10, 1e-4);
}

TEST(Instantiate, CopyOfAnInactiveOriginalStaysAsleepUntilActivated)
{
    EventLog log;
    World world;
    GameObject& original = GameObject::Create("original");
    // Inactive before the Probe is added, so the original never wakes and every event in the log
    // comes from the copy.
    original.SetActive(false);
    original.AddComponent<Probe>(log, "p");

    GameObject& copy = Instantiate(original);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(copy.ActiveInHierarchy());
    copy.SetActive(true);

    EXPECT_EQ(log.events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST(Instantiate, LeavesOutDestroyedPartsOfTheOriginal)
{
    EventLog log;
    World world;
    GameObject& original = GameObject::Create("original");
    Probe& gone = original.AddComponent<Probe>(log, "gone");
    GameObject& child = MakeChild(original, "child");
    // Destroy only marks: both stay attached until the frame ends, and no Tick follows, so
    // Instantiate itself has to pass over them.
    Destroy(gone);
    Destroy(child);

    GameObject& copy = Instantiate(original);

    EXPECT_EQ(copy.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 0);
}

} // namespace
} // namespace engine
