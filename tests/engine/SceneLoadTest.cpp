/*
 * Loads scenes through the World's scene manager, at once or spread over frames, and checks what
 * becomes of the old objects and when the new ones wake. GameObject::Create takes no world, yet
 * its objects turn up in the test's World, so the World is constructed first. Probes write their
 * life-cycle calls to an EventLog, which is declared before the World and so outlives the Probes
 * in it. Most tests register steps, request the load, drive it with Tick and then compare the
 * logged order. An asynchronous load runs one step per Tick and needs one more Tick to swap
 * scenes.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/engine/Probe.h"

namespace engine {
namespace {

using test::EventLog;
using test::Probe;
using Events = std::vector<std::string>;

// A scene "Level" built in `steps` parts, each adding one root object "part<i>" with a Probe.
void RegisterLevel(World& world, EventLog& log, int steps)
{
    // The steps are stored and run only when "Level" is loaded, so registering creates no objects.
    // Each step copies its own i but keeps a reference to log, which must therefore live as long
    // as the registration.
    std::vector<SceneManager::SceneStep> parts;
    for (int i = 1; i <= steps; ++i)
        parts.push_back([&log, i] {
            const std::string name = "part" + std::to_string(i);
            GameObject::Create(name).AddComponent<Probe>(log, name);
        });
    world.Scenes().Register("Level", std::move(parts));
}

// A synchronous load runs Awake and OnEnable of all new objects before LoadScene returns. Start
// waits for the next Tick, where it runs for both objects before the first Update.
TEST(SceneLoad, SyncReplacesTheActiveSceneAndWakesTheNewObjectsAtOnce)
{
    EventLog log;
    World world;
    RegisterLevel(world, log, 2);
    Ref<GameObject> old(&GameObject::Create("old"));
    old->AddComponent<Probe>(log, "old");
    world.Tick();
    // Throws away what "old" logged while waking and in its first frame, so that the lists below
    // begin with the load itself.
    log.Take();

    ASSERT_TRUE(world.Scenes().LoadScene("Level"));

    // The Ref turns false as soon as the load returns, although OnDisable and OnDestroy of "old"
    // are logged only at the end of the next Tick, after LateUpdate. Code holding a Ref therefore
    // sees the object as gone before its callbacks have run.
    EXPECT_FALSE(old);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Level");
    EXPECT_EQ(log.Take(), (Events{"part1.Awake", "part1.OnEnable", "part2.Awake", "part2.OnEnable"}));
    world.Tick();
    EXPECT_EQ(log.Take(), (Events{"part1.Start", "part2.Start", "part1.Update", "part2.Update", "part1.LateUpdate",
                                  "part2.LateUpdate", "old.OnDisable", "old.OnDestroy"}));
    EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 2);
}

TEST(SceneLoad, AsyncReportsProgressEachFrameThenFinishes)
{
    EventLog log;
    World world;
    RegisterLevel(world, log, 3);
    // This object has no Probe, so its destruction adds nothing to the event lists compared below.
    Ref<GameObject> old(&GameObject::Create("old"));

    const std::shared_ptr<AsyncOperation> op = world.Scenes().LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    EXPECT_FALSE(op->IsDone());

    std::vector<float> progress;
    for (int frame = 0; frame < 3; ++frame) {
        world.Tick();
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
        EXPECT_TRUE(old) << "the old scene stays until the new one is ready";
    }
    // Three steps and the final swap make four parts, so each Tick adds 1/4: 0.25, 0.5, 0.75.
    // Quarters are exact in binary floating point, which lets the vectors be compared with plain
    // equality.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_TRUE(log.events.empty()) << "objects of a scene being built do not wake";

    // The fourth Tick has no step left to build. It swaps the scenes, wakes the new objects and
    // marks the operation done, while their Start and first Update come one Tick later.
    world.Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_TRUE(op->Error().empty());
    EXPECT_FALSE(old);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Level");
    EXPECT_EQ(log.Take(), (Events{"part1.Awake", "part1.OnEnable", "part2.Awake", "part2.OnEnable", "part3.Awake",
                                  "part3.OnEnable"}));
    world.Tick();
    EXPECT_EQ(log.Take(), (Events{"part1.Start", "part2.Start", "part3.Start", "part1.Update", "part2.Update",
                                  "part3.Update", "part1.LateUpdate", "part2.LateUpdate", "part3.LateUpdate"}));
}

// Picks the load mode for a parameterised test; name becomes the suffix of the test's name, so it
// must be unique within a suite and hold only characters valid there.
struct UnknownCase {
    std::string name;
    bool async;
};

class UnknownScene : public ::testing::TestWithParam<UnknownCase> {};

// An unknown name is reported to the caller and logged exactly once in either mode. The
// asynchronous call still returns an operation, already done and carrying an error, so callers can
// poll it without a null check.
TEST_P(UnknownScene, GivesAnErrorLineAndChangesNothing)
{
    World world;
    Ref<GameObject> kept(&GameObject::Create("kept"));
    LogCapture capture;

    if (GetParam().async) {
        const auto op = world.Scenes().LoadSceneAsync("Nowhere");
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Error().empty());
    } else {
        EXPECT_FALSE(world.Scenes().LoadScene("Nowhere"));
    }
    // One frame passes before the checks, so a scene change put off until the next Tick would show
    // up here too.
    world.Tick();

    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Nowhere'"));
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Untitled");
}

INSTANTIATE_TEST_SUITE_P(Modes, UnknownScene,
                         ::testing::Values(UnknownCase{"Sync", false}, UnknownCase{"Async", true}),
                         [](const auto& p) { return p.param.name; });

class KeptAcrossLoads : public ::testing::TestWithParam<UnknownCase> {};

// Marking a child moves its whole root to the persistent scene, with the hierarchy intact:
// "keeper/child" can still be found by path after the load.
TEST_P(KeptAcrossLoads, SurvivesAndIsFoundWithTheNewScene)
{
    EventLog log;
    World world;
    RegisterLevel(world, log, 1);
    GameObject& keeper = GameObject::Create("keeper");
    GameObject& keeperChild = GameObject::Create("child");
    keeperChild.GetTransform().SetParent(&keeper.GetTransform());
    keeperChild.AddComponent<Probe>(log, "kept");
    Ref<GameObject> keptRef(&keeper);
    world.DontDestroyOnLoad(keeperChild);  // keeps the whole root
    world.Tick();
    log.Take();

    if (GetParam().async) {
        const auto op = world.Scenes().LoadSceneAsync("Level");
        // With one registered step this takes two Ticks, one to build and one to swap. The loop
        // ends only because each Tick moves the load on.
        while (!op->IsDone())
            world.Tick();
    } else {
        world.Scenes().LoadScene("Level");
    }
    world.Tick();

    EXPECT_TRUE(keptRef);
    EXPECT_EQ(&keeper.GetScene(), &world.Scenes().PersistentScene());
    EXPECT_EQ(&keeperChild.GetScene(), &world.Scenes().PersistentScene());
    EXPECT_EQ(world.Find("keeper/child"), &keeperChild);
    EXPECT_NE(world.Find("part1"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>()->Label(), "part1") << "the active scene is searched first";
    // Both loaded scenes are searched: with the level's object gone, the kept one is found.
    Destroy(*world.Find("part1"));
    // No Tick has run since Destroy, so a destroyed object must drop out of searches at once and
    // not at the end of the frame.
    ASSERT_NE(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>()->Label(), "kept");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "kept.OnDestroy"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptAcrossLoads,
                         ::testing::Values(UnknownCase{"Sync", false}, UnknownCase{"Async", true}),
                         [](const auto& p) { return p.param.name; });

// The Probe sits on an object that was switched off before the component was added. The plain
// search passes over it, and the argument true includes it.
TEST(SceneLoad, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked)
{
    EventLog log;
    World world;
    GameObject& sleeping = GameObject::Create("sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Probe>(log, "sleeping");
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
}

// A build step that keeps its object across loads moves it into a loaded scene, where it wakes.
TEST(SceneLoad, AnObjectKeptDuringAnAsyncBuildWakes)
{
    EventLog log;
    World world;
    // The empty second step keeps the build going for another Tick after the keeper has left the
    // scene being built, so the keeper spends time in a loaded scene while the load is still
    // unfinished.
    world.Scenes().Register("Level", {[&log] {
                                          GameObject& keeper = GameObject::Create("keeper");
                                          keeper.AddComponent<Probe>(log, "keeper");
                                          DontDestroyOnLoad(keeper);
                                      },
                                      [] {}});
    const auto op = world.Scenes().LoadSceneAsync("Level");
    while (!op->IsDone())
        world.Tick();
    world.Tick();

    GameObject* keeper = world.Find("keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(&keeper->GetScene(), &world.Scenes().PersistentScene());
    EXPECT_GE(keeper->GetComponent<Probe>()->Updates(), 1);
    // Exactly one Awake: the end of the load must not wake an object again that has already moved
    // out of the built scene.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "keeper.Awake"), 1);
}

// Wake steps that change the scene's root list while a finished asynchronous load wakes it: one
// makes a new root object (as a singleton's Instance does), one moves its own object to the
// persistent scene (as the start-up object does).
TEST(SceneLoad, AsyncWakeSurvivesAwakesThatAddOrMoveRootObjects)
{
    EventLog log;
    World world;
    std::vector<SceneManager::SceneStep> steps;
    steps.push_back([&log] {
        for (int i = 0; i < 8; ++i) {
            const std::string name = "r" + std::to_string(i);
            Probe& p = GameObject::Create(name).AddComponent<Probe>(log, name);
            // The hook can still be set after AddComponent because objects of a scene being built
            // do not wake until the load finishes. The 16 new roots make the root list grow in the
            // middle of the wake pass.
            if (i == 1)
                p.onAwake = [&log](Probe&) {
                    for (int k = 0; k < 16; ++k)
                        GameObject::Create("made" + std::to_string(k)).AddComponent<Probe>(log, "made");
                };
            if (i == 4)
                p.onAwake = [](Probe& self) { DontDestroyOnLoad(self.GetGameObject()); };
        }
    });
    world.Scenes().Register("Busy", std::move(steps));
    const auto op = world.Scenes().LoadSceneAsync("Busy");
    // The first Tick runs the single step, the second swaps the scenes and wakes the objects, so
    // all the hooks run inside the second call.
    world.Tick();
    world.Tick();
    ASSERT_TRUE(op->IsDone());

    // An object skipped because the list shifted would give 0 here, and one visited twice would
    // give 2. r4 shows the shift, since it leaves the list during its own Awake.
    for (int i = 0; i < 8; ++i) {
        const std::string awake = "r" + std::to_string(i) + ".Awake";
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), awake), 1) << awake;
    }
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "made.Awake"), 16);
    EXPECT_NE(world.Find("r4"), nullptr);
    EXPECT_EQ(&world.Find("r4")->GetScene(), &world.Scenes().PersistentScene());
}

} // namespace
} // namespace engine
