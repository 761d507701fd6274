/*
 * Checks how a component type with a single instance finds, creates and replaces that instance
 * within a world. Instance returns a live one from the scene or makes an object for it, while a
 * second one that wakes beside it destroys its own object. Each test sets up its World first,
 * since objects and lookups work on it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/SingletonMonoBehavior.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::World;

// Stands for a scene-object singleton such as the camera rig.
class CameraRig : public SingletonMonoBehavior<CameraRig> {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Skips objects that are destroyed but not yet freed, because the scene may still list them;
// otherwise a replacement would be counted twice.
int CountObjectsNamed(World& world, const std::string& name)
{
    int count = 0;
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        scene.ForEachObject([&](GameObject& o) { count += o.IsAlive() && o.Name() == name ? 1 : 0; });
    });
    return count;
}

TEST(SingletonMonoBehavior, WithNoneInTheSceneCreatesAnObjectNamedAfterTheClass)
{
    World world;
    LogCapture capture;
    CameraRig* rig = CameraRig::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetGameObject().Name(), "CameraRig");
    EXPECT_EQ(world.Find("CameraRig"), &rig->GetGameObject());
    EXPECT_EQ(rig->GetGameObject().GetComponents<CameraRig>().size(), 1u);
    EXPECT_EQ(CameraRig::Instance(), rig);
    EXPECT_EQ(CountObjectsNamed(world, "CameraRig"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(SingletonMonoBehavior, FindsTheOneAlreadyInTheScene)
{
    World world;
    // The component keeps its place on an object of another name, so no object called "CameraRig"
    // may appear.
    CameraRig& placed = GameObject::Create("Main Camera").AddComponent<CameraRig>();
    EXPECT_EQ(CameraRig::Instance(), &placed);
    EXPECT_EQ(world.Find("CameraRig"), nullptr);
}

TEST(SingletonMonoBehavior, ASecondOneDestroysItsObjectAndTheFirstKeepsWorking)
{
    World world;
    CameraRig& first = GameObject::Create("first").AddComponent<CameraRig>();
    // The first of three updates; the two ticks after the clash bring the count to 3, which shows
    // the first rig was not disturbed.
    world.Tick();
    GameObject& other = GameObject::Create("other");
    // The Ref turns empty when its object is destroyed, so it can be asked afterwards, which the
    // plain reference cannot.
    Ref<GameObject> otherRef(&other);
    LogCapture capture;

    // The clash is settled inside this call: the whole object goes, not just the component, so the
    // returned reference is not kept.
    other.AddComponent<CameraRig>();

    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has instance destory CameraRig"));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "has instance destory CameraRig");
    EXPECT_EQ(CameraRig::Instance(), &first);
    world.Tick();
    world.Tick();
    EXPECT_EQ(first.updates, 3);
    EXPECT_EQ(world.Find("other"), nullptr);
}

TEST(SingletonMonoBehavior, ADestroyedInstanceIsFoundOrCreatedAgain)
{
    World world;
    CameraRig* first = CameraRig::Instance();
    Ref<CameraRig> firstRef(first);
    Destroy(first->GetGameObject());
    EXPECT_FALSE(firstRef);

    CameraRig* second = CameraRig::Instance();  // created at once, before the old one is freed
    ASSERT_NE(second, nullptr);
    // The addresses can be compared because the old object still holds its memory; once freed, it
    // could have been used again.
    EXPECT_NE(second, first);
    EXPECT_EQ(CountObjectsNamed(world, "CameraRig"), 1);
    world.Tick();
    EXPECT_EQ(CameraRig::Instance(), second);
    EXPECT_EQ(second->updates, 1);

    // A spare placed meanwhile is found instead of making a new one.
    GameObject& spareObject = GameObject::Create("spare");
    // Must come before AddComponent: on an active object the spare would wake while the second is
    // alive and destroy its own object.
    spareObject.SetActive(false);
    CameraRig& spare = spareObject.AddComponent<CameraRig>();
    Destroy(*second);
    spareObject.SetActive(true);  // wakes now that no other instance is alive
    EXPECT_EQ(CameraRig::Instance(), &spare);
}

TEST(SingletonMonoBehavior, AnInactiveOneIsNotFound)
{
    World world;
    GameObject& sleeping = GameObject::Create("sleeping");
    // Switched off before the component is added, so it never wakes and the lookup passes it over,
    // making a new object instead.
    sleeping.SetActive(false);
    CameraRig& inactive = sleeping.AddComponent<CameraRig>();
    CameraRig* instance = CameraRig::Instance();
    EXPECT_NE(instance, &inactive);
    EXPECT_EQ(instance->GetGameObject().Name(), "CameraRig");
}

TEST(SingletonMonoBehavior, AnInstanceKeptAcrossALoadIsStillTheInstance)
{
    World world;
    world.Scenes().Register("Next", {});
    CameraRig* rig = CameraRig::Instance();
    world.DontDestroyOnLoad(rig->GetGameObject());
    world.Scenes().LoadScene("Next");
    world.Tick();
    EXPECT_EQ(CameraRig::Instance(), rig);
    // The single update comes from the tick after the load, so the rig is not just still there but
    // still running.
    EXPECT_EQ(rig->updates, 1);
}

} // namespace
} // namespace game
