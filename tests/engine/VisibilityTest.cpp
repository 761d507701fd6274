/*
 * Checks when an object's listeners hear that it came into or left the view of the cameras. A
 * fixture sets up one camera and one box, tests change the scene, and World::Tick then works out
 * visibility and makes the callbacks, which CountingListener tallies. VisibilitySteps plays a list
 * of such changes against running totals. The last tests have listeners that hide or destroy their
 * object, throw, or are disabled, to see that the other listeners and the world cope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilityListener.h"

namespace engine {
namespace {

// Counts the callbacks and lets a test hang extra behaviour on the invisible one.
class CountingListener : public Cloneable<CountingListener>, public VisibilityListener {
public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override
    {
        // Counted before the hook runs, because the hook may throw or destroy this very object;
        // nothing touches the members after it returns.
        ++invisible;
        if (onInvisible)
            onInvisible(*this);
    }
    int visible = 0;
    int invisible = 0;
    std::function<void(CountingListener&)> onInvisible;
};

// A camera at the origin looking along +Z and a box 10 m ahead with a listener.
class VisibilityFixture : public ::testing::Test {
public:
    // Members are initialised in the order they are declared. The world must come first because
    // Create takes no world argument, and the box must exist before the renderer and listener that
    // are added to it.
    VisibilityFixture()
        : camera(GameObject::Create("camera").AddComponent<Camera>()),
          box(GameObject::Create("box")),
          renderer(box.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), nullptr)),
          listener(box.AddComponent<CountingListener>())
    {
        box.GetTransform().SetPosition({0, 0, 10});
    }

    World world;
    Camera& camera;
    GameObject& box;
    MeshRenderer& renderer;
    CountingListener& listener;
};

// One frame of a scenario: a change to make, and what must hold after the tick that follows.
struct Step {
    std::string what;
    // Null makes the frame a repeat with nothing changed, which shows that no callback is sent
    // twice.
    std::function<void(VisibilityFixture&)> act;
    // Running totals since the start, not counts for this step, so inserting a step shifts the
    // numbers of those after it.
    int visibleCalls;    // totals after the frame
    int invisibleCalls;
    bool isVisible;
};

class VisibilitySteps : public VisibilityFixture {
protected:
    // Every step acts first and ticks afterwards, on the same scene, so each one starts from what
    // the earlier ones left. The step's text goes into the failure message, as the line alone
    // would not tell which step failed.
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.act)
                step.act(*this);
            world.Tick();
            EXPECT_EQ(listener.visible, step.visibleCalls) << step.what;
            EXPECT_EQ(listener.invisible, step.invisibleCalls) << step.what;
            EXPECT_EQ(renderer.IsVisible(), step.isVisible) << step.what;
        }
    }
    static void Move(VisibilityFixture& f, Vector3 p) { f.box.GetTransform().SetPosition(p); }
};

// Each row raises at most one total by one, except the last. There the renderer goes off and on
// before the tick and ends visible, yet both totals rise, from 6 to 7 and from 4 to 5: switching
// off counts as leaving the view, and the tick then finds it anew. Deactivating the object
// differs, as IsVisible turns false while the invisible total stays at 4.
TEST_F(VisibilitySteps, OneCallbackPerChange)
{
    using F = VisibilityFixture;
    Run({
        {"first frame in view", nullptr, 1, 0, true},
        {"still in view", nullptr, 1, 0, true},
        {"moved behind the camera", [](F& f) { Move(f, {0, 0, -10}); }, 1, 1, false},
        {"still behind", nullptr, 1, 1, false},
        {"moved back into view", [](F& f) { Move(f, {0, 0, 10}); }, 2, 1, true},
        {"renderer switched off", [](F& f) { f.renderer.SetEnabled(false); }, 2, 2, false},
        {"renderer switched on", [](F& f) { f.renderer.SetEnabled(true); }, 3, 2, true},
        {"only camera switched off", [](F& f) { f.camera.SetEnabled(false); }, 3, 3, false},
        {"camera back on", [](F& f) { f.camera.SetEnabled(true); }, 4, 3, true},
        {"layer left out of the culling mask", [](F& f) { f.camera.SetCullingMask(~(1u << 5)); f.box.SetLayer(5); }, 4,
         4, false},
        {"layer seen again", [](F& f) { f.camera.SetCullingMask(~0u); }, 5, 4, true},
        // An inactive object's listeners are not told; when it comes back it is seen afresh.
        {"object deactivated", [](F& f) { f.box.SetActive(false); }, 5, 4, false},
        {"object reactivated", [](F& f) { f.box.SetActive(true); }, 6, 4, true},
        {"off and on within a frame", [](F& f) { f.renderer.SetEnabled(false); f.renderer.SetEnabled(true); }, 7, 5,
         true},
    });
}

// The second camera stands at z = 20 turned to face -Z, so the box at z = 10 lies between the two.
// With both seeing it there is still one callback, and losing the first camera changes nothing. At
// z = 30 the box is behind both, since by then both face -Z.
TEST_F(VisibilitySteps, AnyCameraKeepsItVisible)
{
    using F = VisibilityFixture;
    GameObject& second = GameObject::Create("second");
    second.GetTransform().SetPosition({0, 0, 20});
    second.GetTransform().SetEulerAngles({0, 180, 0});
    second.AddComponent<Camera>();
    Run({
        {"both see it", nullptr, 1, 0, true},
        {"first camera turned away", [](F& f) { f.camera.GetTransform().SetEulerAngles({0, 180, 0}); }, 1, 0, true},
        {"box behind the second camera too", [](F& f) { Move(f, {0, 0, 30}); }, 1, 1, false},
    });
}

TEST_F(VisibilityFixture, HeadlessWithoutRendererStillComputesVisibility)
{
    // A precondition of the test: with a renderer present it would prove nothing about running
    // without one.
    ASSERT_EQ(world.Services().Get<Renderer>(), nullptr);
    world.Tick();
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_EQ(listener.visible, 1);
}

// The object is already visible when the listener arrives, so the next change it can hear of is
// the move out of view.
TEST_F(VisibilityFixture, AListenerAddedLaterHearsTheNextChange)
{
    GameObject& plain = GameObject::Create("plain");
    plain.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), nullptr);
    plain.GetTransform().SetPosition({1, 0, 10});
    world.Tick();  // seen, with nobody to tell
    CountingListener& late = plain.AddComponent<CountingListener>();
    plain.GetTransform().SetPosition({1, 0, -10});
    world.Tick();
    EXPECT_EQ(late.invisible, 1);
}

// Deactivating the object from within its own callback must not lead to a second one, neither in
// that frame nor in the next tick, so the total stays at 1.
TEST_F(VisibilityFixture, ListenerMayDeactivateItsObject)
{
    // The way a helper hides what left the view.
    listener.onInvisible = [](CountingListener& self) { self.GetGameObject().SetActive(false); };
    world.Tick();
    box.GetTransform().SetPosition({0, 0, -10});
    world.Tick();
    EXPECT_FALSE(box.ActiveSelf());
    world.Tick();
    EXPECT_EQ(listener.invisible, 1);
}

// The listener added first is called first and destroys the object. The second must then be
// skipped, because calling it would reach into an object already given up. From that tick on the
// references to the box, its renderer and its listeners must not be used.
TEST_F(VisibilityFixture, ListenerDestroyingItsObjectSilencesTheRest)
{
    // Both listeners are freed with the object, so the counts live out here.
    int firstCalls = 0;
    int secondCalls = 0;
    CountingListener& second = box.AddComponent<CountingListener>();
    listener.onInvisible = [&firstCalls](CountingListener& self) {
        ++firstCalls;
        Destroy(self.GetGameObject());
    };
    second.onInvisible = [&secondCalls](CountingListener&) { ++secondCalls; };
    world.Tick();
    box.GetTransform().SetPosition({0, 0, -10});
    world.Tick();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    // The object is gone by the end of the tick in which it was destroyed.
    EXPECT_EQ(world.Find("box"), nullptr);
}

// The exception has to stop at the listener that threw it: the tick returns normally, the second
// listener still gets its call, and the message ends up in the log as an error.
TEST_F(VisibilityFixture, ThrowingListenerDoesNotSilenceOthers)
{
    CountingListener& second = box.AddComponent<CountingListener>();
    listener.onInvisible = [](CountingListener&) { throw std::runtime_error("boom"); };
    // Set up before the ticks so that the error logged during the second one is caught.
    LogCapture log;
    world.Tick();
    box.GetTransform().SetPosition({0, 0, -10});
    world.Tick();
    EXPECT_EQ(second.invisible, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// Disabling the listener silences only the callback; the renderer's own visibility is still worked
// out.
TEST_F(VisibilityFixture, DisabledListenerIsNotCalled)
{
    listener.SetEnabled(false);
    world.Tick();
    EXPECT_EQ(listener.visible, 0);
    EXPECT_TRUE(renderer.IsVisible());
}

} // namespace
} // namespace engine
