/*
 * Runs tweens in a world with fixed 50 ms frames and checks the values they write, when they
 * complete and what stops them. A test makes a tween through the static Tween functions, sets its
 * ease, delay, target or callback on the returned handle, and then ticks the world, which steps
 * the tweens. Because the frame length is fixed, expected values follow from the number of ticks.
 * Callbacks and setters capture locals by reference, so those locals must outlive the ticks that
 * can call them.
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
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "tests/VectorChecks.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

constexpr double kFrame = 0.05;  // every frame of these worlds lasts 50 ms

using testing_support::ExpectNear;
using testing_support::kEps;

// Compares orientations by the angle between them, since different Euler angles can name the same
// one, such as 180 and -180 about Y.
void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f);
}

// A world whose frames last 50 ms, and a child under a moved and turned parent, so that world
// and local values differ on every axis.
class TweenTest : public ::testing::Test {
protected:
    // GameObject::Create takes no world argument and relies on one being live. m_world is a
    // member, so it is already built when this body runs.
    TweenTest()
    {
        Transform& parent = GameObject::Create("parent").GetTransform();
        parent.SetPosition({10, 20, 30});
        parent.SetEulerAngles({0, 90, 0});
        m_child = &GameObject::Create("child").GetTransform();
        m_child->SetParent(&parent, false);
        // Turned 90 degrees about Y this offset becomes (3, 2, -1), which added to the parent's
        // position gives world (13, 22, 29).
        m_child->SetLocalPosition({1, 2, 3});
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_world.Tick();
    }
    // Frames enough for `seconds` of game time at time scale 1.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    Transform& Child() { return *m_child; }

    World m_world{std::make_unique<FixedStepFrameClock>(kFrame)};
    // Not owned by the fixture. Once the object is destroyed and the frame has ended, Child() must
    // no longer be called.
    Transform* m_child = nullptr;
};

// --- End values of every kind of tween -------------------------------------------------------

struct EndCase {
    const char* name;
    // Has to make a tween of 0.3 s, because the test's checkpoints at 0.15 s and 0.35 s are built
    // round that length.
    std::function<Tween(Transform&)> start;
    std::function<void(const Transform&)> check;
};

class TweenEnd : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEnd, LandsOnTheEndValueAndCompletesOnce)
{
    int completed = 0;
    GetParam().start(Child()).OnComplete([&completed] { ++completed; });
    Seconds(0.15);
    EXPECT_EQ(completed, 0) << "still running at half time";
    // Four more frames make 0.35 s, one frame past the end.
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    GetParam().check(Child());
    // Ten further frames would show a second completion or a late write, and the count below shows
    // that the engine has let the finished tween go.
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
    GetParam().check(Child());
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
}

// The child starts at local (1, 2, 3), world (13, 22, 29) under the parent at (10, 20, 30) turned
// 90 degrees about Y.
const Vector3 kWorldStart{13, 22, 29};
const Vector3 kLocalStart{1, 2, 3};

// An axis case expects the other two axes at their start values. World and local values differ
// under the turned parent, so a tween that wrote in the wrong space would miss its target here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenEnd,
    ::testing::Values(
        EndCase{"Move", [](Transform& tr) { return Tween::Move(tr, {5, 6, 7}, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.Position(), {5, 6, 7}); }},
        EndCase{"MoveX", [](Transform& tr) { return Tween::MoveX(tr, 4, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.Position(), {4, kWorldStart.y, kWorldStart.z}); }},
        EndCase{"MoveY", [](Transform& tr) { return Tween::MoveY(tr, 0.4f, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.Position(), {kWorldStart.x, 0.4f, kWorldStart.z}); }},
        EndCase{"MoveZ", [](Transform& tr) { return Tween::MoveZ(tr, -8, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.Position(), {kWorldStart.x, kWorldStart.y, -8}); }},
        EndCase{"LocalMove", [](Transform& tr) { return Tween::LocalMove(tr, {5, 6, 7}, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalPosition(), {5, 6, 7}); }},
        EndCase{"LocalMoveX", [](Transform& tr) { return Tween::LocalMoveX(tr, 0.24f, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalPosition(), {0.24f, kLocalStart.y, kLocalStart.z}); }},
        EndCase{"LocalMoveY", [](Transform& tr) { return Tween::LocalMoveY(tr, -1, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalPosition(), {kLocalStart.x, -1, kLocalStart.z}); }},
        EndCase{"LocalMoveZ", [](Transform& tr) { return Tween::LocalMoveZ(tr, 9, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalPosition(), {kLocalStart.x, kLocalStart.y, 9}); }},
        EndCase{"Rotate", [](Transform& tr) { return Tween::Rotate(tr, {-90, 0, 0}, 0.3f); },
                [](const Transform& tr) { ExpectSameRotation(tr.Rotation(), Quaternion::Euler(-90, 0, 0)); }},
        EndCase{"LocalRotate", [](Transform& tr) { return Tween::LocalRotate(tr, {0, 0, 45}, 0.3f); },
                [](const Transform& tr) { ExpectSameRotation(tr.LocalRotation(), Quaternion::Euler(0, 0, 45)); }},
        EndCase{"Scale", [](Transform& tr) { return Tween::Scale(tr, {2, 3, 4}, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalScale(), {2, 3, 4}); }},
        EndCase{"ScaleUniform", [](Transform& tr) { return Tween::Scale(tr, 0.0f, 0.3f); },
                [](const Transform& tr) { ExpectNear(tr.LocalScale(), {0, 0, 0}); }}),
    testing_support::CaseName<EndCase>);

TEST_F(TweenTest, FloatTweenWritesThroughItsSetter)
{
    float alpha = 0.0f;
    std::vector<float> written;
    // The setter records each write, so the test sees how many there were as well as the last
    // value.
    Tween::To([&alpha] { return alpha; }, [&](float a) { alpha = a; written.push_back(a); }, 1.0f, 0.3f)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    ASSERT_FALSE(written.empty());
    // The first frame is 0.05 s of 0.3 s, which is 1/6 of the way with a linear ease. Six such
    // frames reach the end, where the value is exactly 1.
    EXPECT_NEAR(written.front(), 1.0f / 6.0f, kEps);
    EXPECT_EQ(written.back(), 1.0f);
    EXPECT_EQ(written.size(), 6u) << "one write per frame until the end, none after";
}

TEST_F(TweenTest, StartValueIsTheValueWhenTheTweenIsMade)
{
    Child().SetLocalPosition({0, 0, 0});
    Tween::LocalMoveY(Child(), 1, 1.0f).SetEase(Ease::Linear);
    Child().SetLocalPosition({0, 0.8f, 0});  // moved after the tween was made, before it runs
    Seconds(0.5);
    // Half of the way from 0 to 1. A start value read at the first step would be 0.8 and give 0.8
    // + 0.2 * 0.5 = 0.9.
    EXPECT_NEAR(Child().LocalPosition().y, 0.5f, kEps);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    Child().SetLocalPosition({0, 0, 0});
    Tween::LocalMoveY(Child(), 1, 1.0f);
    Seconds(0.5);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(Child().LocalPosition().y, 0.75f, kEps);
}

TEST_F(TweenTest, AxisTweenLeavesTheOtherAxesToOtherCode)
{
    // A row that drives forward every frame while it is lowered.
    Transform& row = GameObject::Create("row").GetTransform();
    row.SetPosition({1.65f, 2, 3.5f});
    Tween::MoveY(row, 0.4f, 0.2f);
    for (int i = 0; i < 10; ++i) {
        // Writes the whole position each frame before the tween steps. Ten frames add 1.0 to z,
        // giving 4.5. A tween that put its starting z back during its four frames would leave the
        // row at 4.1.
        row.SetPosition(row.Position() + Vector3{0, 0, 0.1f});
        m_world.Tick();
    }
    ExpectNear(row.Position(), {1.65f, 0.4f, 4.5f});
}

// --- Delay -----------------------------------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValue)
{
    Child().SetLocalPosition({0, 0, 0});
    bool done = false;
    Tween::LocalMoveY(Child(), 1, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
    Seconds(0.25);
    EXPECT_EQ(Child().LocalPosition().y, 0.0f);
    Child().SetLocalPosition({0, 0.5f, 0});  // the start value is the one at the end of the delay
    Seconds(0.25);
    EXPECT_NEAR(Child().LocalPosition().y, 0.5f, kEps);
    Seconds(0.5);
    // The move runs from 0.5 to 1 and is half done: 0.5 + 0.5 * 0.5 = 0.75. With the start value
    // from before the delay, 0, it would be 0.5.
    EXPECT_NEAR(Child().LocalPosition().y, 0.75f, kEps);
    EXPECT_FALSE(done);
    Seconds(0.5);
    // The whole run is 1.5 s: the 0.5 s delay comes on top of the 1 s duration.
    EXPECT_TRUE(done);
    EXPECT_EQ(Child().LocalPosition().y, 1.0f);
}

// --- Kill without completion -----------------------------------------------------------------

struct KillCase {
    const char* name;
    // Stops the tween started on `t` (with `owner` as the float tween's target).
    std::function<void(Tween&, Transform&, const GameObject& owner)> kill;
};

// The same test runs for each way of stopping a tween, so they all have to leave the same result:
// values frozen and no callback.
class TweenKill : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKill, StopsWhereItIsWithoutTheCallback)
{
    Transform& other = GameObject::Create("other").GetTransform();
    int completed = 0;
    float value = 0.0f;
    const auto count = [&completed] { ++completed; };
    Tween move = Tween::LocalMoveX(Child(), 10, 1.0f).OnComplete(count);
    // A float tween has no transform of its own. SetTarget ties it to the child's game object,
    // which is how KillTweensOf can find it.
    Tween fade = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     .SetTarget(Child().GetGameObject())
                     .OnComplete(count);
    // Uses the same counter on another object, so a final count of exactly 1 means that this tween
    // finished and the two killed ones did not.
    Tween bystander = Tween::LocalMoveX(other, 10, 1.0f).OnComplete(count);
    Seconds(0.5);
    const float xAtKill = Child().LocalPosition().x;
    const float valueAtKill = value;

    // In the AllOfTarget case this first call already stops both tweens, so the second call works
    // on tweens that have ended and must do no harm.
    GetParam().kill(move, Child(), Child().GetGameObject());
    GetParam().kill(fade, Child(), Child().GetGameObject());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Seconds(1.0);

    // Compared exactly, since not even one more write may happen after the kill.
    EXPECT_EQ(Child().LocalPosition().x, xAtKill);
    EXPECT_EQ(value, valueAtKill);
    EXPECT_EQ(completed, 1) << "only the untouched tween completes";
    EXPECT_EQ(other.LocalPosition().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenKill,
    ::testing::Values(KillCase{"Handle", [](Tween& tween, Transform&, const GameObject&) { tween.Kill(); }},
                      KillCase{"AllOfTarget",
                               [](Tween&, Transform& tr, const GameObject& owner) {
                                   Tween::KillTweensOf(tr);
                                   Tween::KillTweensOf(owner);
                               }},
                      KillCase{"Twice",
                               [](Tween& tween, Transform& tr, const GameObject&) {
                                   tween.Kill();
                                   tween.Kill();
                                   Tween::KillTweensOf(tr);
                               }}),
    testing_support::CaseName<KillCase>);

TEST_F(TweenTest, KillTweensOfCountsTheTweensItStopped)
{
    Tween::LocalMoveX(Child(), 1, 1.0f);
    Tween::Scale(Child(), 2.0f, 1.0f);
    m_world.Tick();
    EXPECT_EQ(Tween::KillTweensOf(Child()), 2);
    // Killed tweens drop out of the count at once, without a frame in between.
    EXPECT_EQ(Tween::KillTweensOf(Child()), 0);
}

TEST_F(TweenTest, KillAndReplaceInOneFrameLeavesOnlyTheNewTween)
{
    // A press and a release in the same frame: lower, then raise at once.
    Transform& row = GameObject::Create("row").GetTransform();
    row.SetPosition({0, 2, 0});
    Tween::KillTweensOf(row);
    Tween::MoveY(row, 0.4f, 0.2f);
    Tween::KillTweensOf(row);
    // Starts at 2 and ends at 2, so the row must read exactly 2 in every frame. A single write by
    // the killed tween, which heads for 0.4, would show.
    Tween::MoveY(row, 2, 0.2f);
    for (int i = 0; i < 6; ++i) {
        m_world.Tick();
        EXPECT_EQ(row.Position().y, 2.0f) << "frame " << i;
    }
}

TEST_F(TweenTest, KillingFromAnotherTweensCallbackStopsItThisFrame)
{
    Transform& other = GameObject::Create("other").GetTransform();
    // Both tweens would end in the second frame. This one was made first and is stepped first, so
    // its callback kills the other before that one's last step, leaving it at the value from the
    // first frame, 0.75 with the default ease.
    Tween::LocalMoveX(Child(), 1, 0.1f).OnComplete([&other] { Tween::KillTweensOf(other); });
    bool otherDone = false;
    Tween::LocalMoveX(other, 1, 0.1f).OnComplete([&otherDone] { otherDone = true; });
    Seconds(0.5);
    EXPECT_FALSE(otherDone);
    EXPECT_LT(other.LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, NewerTweenOnTheSameValueWritesLast)
{
    // A close's fade to 0 cut short by an open's fade to 1 that nobody killed.
    float alpha = 1.0f;
    const auto get = [&alpha] { return alpha; };
    const auto set = [&alpha](float a) { alpha = a; };
    Tween::To(get, set, 0.0f, 0.3f).SetUnscaled();
    m_world.Tick();
    alpha = 0.0f;  // the open sets its start value, then fades in
    // Both fades now write to alpha in each frame. The newer one is stepped after the older, so
    // its value is the one that stays.
    Tween::To(get, set, 1.0f, 0.3f).SetUnscaled();
    m_world.Tick();
    // The ease gives 1 - (5/6)^2 = 11/36, about 0.306, after one of the six frames.
    EXPECT_NEAR(alpha, Evaluate(Ease::OutQuad, 1.0f / 6.0f), kEps) << "the fade in starts from 0";
    float previous = alpha;
    // Eight more frames cover the end of both fades. The older one makes its last write, a 0, one
    // frame before the newer one finishes, and a dip in alpha would fail the check.
    for (int i = 0; i < 8; ++i) {
        m_world.Tick();
        EXPECT_GE(alpha, previous) << "frame " << i;
        previous = alpha;
    }
    EXPECT_EQ(alpha, 1.0f);
}

// --- Rotation the shortest way ---------------------------------------------------------------

struct TurnCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    // Tells the two arcs apart, which the end value cannot: from 170 to -170 the short way is 20
    // degrees through 180, while the long way passes through 0.
    Vector3 halfway;
};

class TweenTurn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurn, TakesTheShorterArc)
{
    const TurnCase& c = GetParam();
    Transform& t = GameObject::Create("turner").GetTransform();
    t.SetEulerAngles(c.from);
    // A linear ease makes half the time half the angle, so the checkpoint at 0.5 s can be compared
    // with halfway.
    Tween::Rotate(t, c.to, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(c.halfway));
    Seconds(0.5);
    ExpectSameRotation(t.Rotation(), Quaternion::Euler(c.to));
}

// A target of 270 is the same orientation as -90, so the short way from 0 passes -45 at half time.
// Interpolating the plain angles would pass 135.
INSTANTIATE_TEST_SUITE_P(
    Arcs, TweenTurn,
    ::testing::Values(TurnCase{"AcrossHalfTurnUp", {0, 170, 0}, {0, -170, 0}, {0, 180, 0}},
                      TurnCase{"AcrossHalfTurnDown", {0, -170, 0}, {0, 170, 0}, {0, 180, 0}},
                      TurnCase{"AcrossZero", {0, 10, 0}, {0, -10, 0}, {0, 0, 0}},
                      TurnCase{"ThreeQuartersIsAQuarterBack", {0, 0, 0}, {0, 270, 0}, {0, -45, 0}},
                      TurnCase{"TiltBackForBonus", {0, 0, 0}, {-90, 0, 0}, {-45, 0, 0}}),
    testing_support::CaseName<TurnCase>);

// --- Game time and unscaled time -------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeTweensFreezeAtTimeScaleZero)
{
    Transform& window = GameObject::Create("window").GetTransform();
    window.SetLocalScale({0, 0, 0});
    Transform& row = GameObject::Create("row").GetTransform();
    bool opened = false;
    bool lowered = false;
    Tween::Scale(window, 1.0f, 0.3f).SetUnscaled().OnComplete([&] { opened = true; });
    Tween::MoveY(row, 0.4f, 0.2f).OnComplete([&] { lowered = true; });
    // Set before the first tick, so the game-time tween gets no time at all, while the unscaled
    // one runs its 0.3 s within the 20 frames below.
    m_world.GetTime().SetTimeScale(0.0f);

    Seconds(1.0);
    EXPECT_TRUE(opened);
    ExpectNear(window.LocalScale(), {1, 1, 1});
    EXPECT_FALSE(lowered);
    EXPECT_EQ(row.Position().y, 0.0f) << "a frozen tween has not even begun";

    m_world.GetTime().SetTimeScale(1.0f);
    // Five frames, one more than the 0.2 s tween needs once game time moves again.
    Seconds(0.25);
    EXPECT_TRUE(lowered);
    EXPECT_EQ(row.Position().y, 0.4f);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale)
{
    Child().SetLocalPosition({0, 0, 0});
    m_world.GetTime().SetTimeScale(0.5f);
    Tween::LocalMoveX(Child(), 1, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveZ(Child(), 1, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Seconds(0.5);
    // Half a second of real time at scale 0.5 is 0.25 s of game time, so x gets a quarter of the
    // way and the unscaled z half. The two tweens share a transform but write different axes.
    EXPECT_NEAR(Child().LocalPosition().x, 0.25f, kEps);
    EXPECT_NEAR(Child().LocalPosition().z, 0.5f, kEps);
}

// --- Destroyed targets -----------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetEndsSilently)
{
    LogCapture log;
    GameObject& row = GameObject::Create("row");
    bool moved = false;
    bool faded = false;
    Tween move = Tween::MoveY(row.GetTransform(), 0.4f, 0.5f).OnComplete([&] { moved = true; });
    float alpha = 0.0f;
    int writesAfterDestroy = 0;
    bool destroyed = false;
    Tween fade = Tween::To([&] { return alpha; },
                           [&](float a) {
                               alpha = a;
                               // Counts only the writes made once the flag is set, right after
                               // Destroy returns.
                               writesAfterDestroy += destroyed ? 1 : 0;
                           },
                           1.0f, 0.5f)
                     .SetTarget(row)
                     .OnComplete([&] { faded = true; });
    Seconds(0.1);
    Destroy(row);
    destroyed = true;
    // Both handles are inactive as soon as Destroy returns, although the object itself lives on
    // until the frame ends.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Seconds(1.0);  // the object is freed at the end of the first of these frames
    EXPECT_FALSE(moved);
    EXPECT_FALSE(faded);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, DestroyingTheParentEndsTheChildsTweens)
{
    bool done = false;
    Tween::LocalMoveX(Child(), 5, 0.5f).OnComplete([&done] { done = true; });
    m_world.Tick();
    // Destroys the parent only; the child goes with it. The child must not be read afterwards, so
    // the test looks at a local flag.
    Destroy(Child().Parent()->GetGameObject());
    Seconds(1.0);
    EXPECT_FALSE(done);
}

// --- Completion callbacks --------------------------------------------------------------------

TEST_F(TweenTest, CompletionCallbackCanChainTheNextTween)
{
    Transform& row = GameObject::Create("row").GetTransform();
    row.SetPosition({0, 2, 0});
    std::vector<std::string> order;
    Tween::MoveY(row, 0.4f, 0.2f).OnComplete([&] {
        order.push_back("down");
        // The end value is written before the callback runs, so code in the callback can rely on
        // it being exact.
        EXPECT_EQ(row.Position().y, 0.4f);
        Tween::MoveY(row, 2, 0.2f).OnComplete([&] { order.push_back("up"); });
    });
    Seconds(0.2);
    EXPECT_EQ(order, std::vector<std::string>{"down"});
    // A tween made in a callback waits for the next frame, so this tick is the chained tween's
    // first step.
    m_world.Tick();
    EXPECT_GT(row.Position().y, 0.4f) << "the chained tween moves from the end of the first";
    Seconds(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(row.Position().y, 2.0f);
}

TEST_F(TweenTest, ZeroDurationChainAdvancesOneLinkPerFrame)
{
    // A callback that starts an instant tween that starts another must not loop within a frame.
    int links = 0;
    // The callback passes itself on by way of next, so each completed link makes the following one
    // and the chain does not end by itself.
    std::function<void()> next = [&] {
        ++links;
        Tween::LocalMoveX(Child(), static_cast<float>(links), 0.0f).OnComplete(next);
    };
    Tween::LocalMoveX(Child(), 0, 0.0f).OnComplete(next);
    Frames(3);
    EXPECT_EQ(links, 3);
    // Stops the link that is already waiting for its first step, so the count stays at 3 in the
    // frames that follow.
    Tween::KillTweensOf(Child());
    Frames(2);
    EXPECT_EQ(links, 3);
}

TEST_F(TweenTest, FailingSetterStopsOnlyItsTween)
{
    LogCapture log;
    // Made before the other tween, so it throws first in the frame and the other must still get
    // its step. One error over ten frames means that the failing tween was dropped after its first
    // throw.
    Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 0.3f);
    bool done = false;
    Tween::LocalMoveX(Child(), 1, 0.3f).OnComplete([&done] { done = true; });
    Seconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "setter broke"));
}

TEST(TweenHandle, OutlivingItsWorldIsHarmless)
{
    // Declared outside the block, so the world and its tweens are gone while the handle still
    // exists. Calls on it must then do nothing, and the setters must still return a handle for
    // chaining.
    Tween kept;
    {
        World world;
        kept = Tween::MoveY(GameObject::Create("row").GetTransform(), 1, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
    kept.SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_FALSE(Tween().IsActive());
}

} // namespace
} // namespace engine
