/*
 * Plays short offset clips on a Transform and checks the pose frame by frame. A trigger names a
 * clip, SetTrigger starts it, and each world tick advances it by one fixed step of game time,
 * adding the sampled offset to the object's rest pose. The tests then disturb this with restarts,
 * bad triggers, other components moving the object, a stopped clock, disabling and copying, and
 * expect the object to end where it would be without the clip. The last tests check AnimationClip
 * by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/VectorChecks.h"

namespace engine {
namespace {

// At 0.05 s a tick, the 0.4 s Bump clip peaks on the fourth frame and ends on the eighth; the
// frame counts below rely on this.
constexpr double kFrameTime = 0.05;
using testing_support::kEps;

// Up 1 and 10 degrees of roll at 0.2 s, back to nothing at 0.4 s.
AnimationClip Bump()
{
    // Each key is a time, a position offset and Euler angles in degrees; values between keys are
    // interpolated linearly.
    return AnimationClip("Bump", {{0.0f, {}, {}}, {0.2f, {0, 1, 0}, {0, 0, 10}}, {0.4f, {}, {}}});
}

// Gives each test a camera at a tilted, off-origin rest pose with an animator that has already
// started. Other values than zero show whether offsets are added to the rest or replace it.
class AnimatorTest : public ::testing::Test {
protected:
    // The world is a member, so it exists before this body creates objects in it.
    AnimatorTest()
    {
        GameObject& camera = GameObject::Create("Main Camera");
        m_camera = &camera.GetTransform();
        m_camera->SetPosition(kRestPosition);
        m_camera->SetEulerAngles(kRestEuler);
        m_animator = &camera.AddComponent<Animator>();
        m_animator->AddClip(Bump());
        m_animator->AddTrigger("CameraShakeTrigger", "Bump");
        m_world.Tick();  // the animator starts
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_world.Tick();
    }
    // Exact equality on purpose: the rest pose has to come back itself, without rounding left over
    // from adding and removing offsets.
    void ExpectAtRest() const
    {
        EXPECT_EQ(m_camera->LocalPosition(), kRestPosition);
        EXPECT_EQ(m_camera->LocalRotation(), Quaternion::Euler(kRestEuler).Normalized());
    }

    static constexpr Vector3 kRestPosition{4.2f, 5.8f, -3.5f};
    static constexpr Vector3 kRestEuler{29.81f, -29.155f, -5.727f};
    // The fixed step makes results independent of how fast the test runs.
    World m_world{std::make_unique<FixedStepFrameClock>(kFrameTime)};
    Transform* m_camera = nullptr;
    Animator* m_animator = nullptr;
};

struct SampleCase {
    int frames;         // after the trigger
    float offsetY;      // expected position offset
    float roll;         // expected roll offset in degrees
    bool playing;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipThenReturnsToRest)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    // Frame 1 is 0.05 s, a quarter of the way to the 0.2 s key: 0.25 up and 2.5 degrees. Frame 6
    // is 0.3 s, halfway back down. Frame 8 reaches the end, where playing stops.
    const std::vector<SampleCase> samples{
        {1, 0.25f, 2.5f, true}, {2, 0.5f, 5.0f, true}, {4, 1.0f, 10.0f, true}, {6, 0.5f, 5.0f, true},
        {8, 0.0f, 0.0f, false},
    };
    int done = 0;
    for (const SampleCase& s : samples) {
        // Sample frames count from the trigger, so only the difference is run: from 2 to 4 means
        // two more ticks.
        Frames(s.frames - done);
        done = s.frames;
        const Vector3 p = m_camera->LocalPosition();
        EXPECT_NEAR(p.x, kRestPosition.x, kEps) << s.frames;
        EXPECT_NEAR(p.y, kRestPosition.y + s.offsetY, kEps) << s.frames;
        EXPECT_NEAR(p.z, kRestPosition.z, kEps) << s.frames;
        // The roll is the right-hand factor; with a tilted rest rotation the other order would
        // give a different pose.
        const Quaternion expected = Quaternion::Euler(kRestEuler) * Quaternion::Euler(0, 0, s.roll);
        EXPECT_LT(Quaternion::Angle(m_camera->LocalRotation(), expected), 0.01f) << s.frames;
        EXPECT_EQ(m_animator->IsPlaying(), s.playing) << s.frames;
    }
    ExpectAtRest();
}

TEST_F(AnimatorTest, TriggerDuringTheClipRestartsItFromTheSameRest)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(3);
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(2);
    // The trigger came at an offset of 0.75. Two frames after the restart the height is rest +
    // 0.5; had the shaken pose been taken as the new rest, it would be rest + 1.25.
    EXPECT_NEAR(m_camera->LocalPosition().y, kRestPosition.y + 0.5f, kEps);
    Frames(6);
    EXPECT_FALSE(m_animator->IsPlaying());
    ExpectAtRest();
}

// The warning need only be a part of the logged text.
struct BadTriggerCase {
    const char* name;
    const char* trigger;
    const char* warning;
};

std::string BadTriggerName(const ::testing::TestParamInfo<BadTriggerCase>& info) { return info.param.name; }

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class AnimatorBadTrigger : public AnimatorTest, public ::testing::WithParamInterface<BadTriggerCase> {};

TEST_P(AnimatorBadTrigger, WarnsAndChangesNothing)
{
    m_animator->AddTrigger("Orphan", "NoSuchClip");
    // Starts after AddTrigger, so the count of one covers only SetTrigger and the frames. Three
    // frames would expose a warning repeated on every tick.
    LogCapture log;
    m_animator->SetTrigger(GetParam().trigger);
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(m_animator->IsPlaying());
    ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(
    Names, AnimatorBadTrigger,
    ::testing::Values(BadTriggerCase{"Unknown", "Nope", "Animator on Main Camera: no trigger named Nope"},
                      BadTriggerCase{"Empty", "", "no trigger named"},
                      BadTriggerCase{"ClipMissing", "Orphan", "trigger Orphan names the missing clip NoSuchClip"}),
    BadTriggerName);

TEST_F(AnimatorTest, UnknownTriggerLeavesAPlayingClipAlone)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(2);
    m_animator->SetTrigger("Nope");
    Frames(2);
    // Two frames before and two after the bad trigger reach the peak of 1.0. A stopped clip would
    // give 0 and a restarted one 0.5.
    EXPECT_NEAR(m_camera->LocalPosition().y, kRestPosition.y + 1.0f, kEps);
}

// Follows a target along Z in LateUpdate the way a camera rig does: keeps X and Y, sets Z.
class FollowZ : public Component {
public:
    float z = -3.5f;

protected:
    void LateUpdate() override
    {
        z += 0.1f;
        Transform& t = GetTransform();
        // Reads the pose with any shake still in it and writes X and Y back. The animator must not
        // take that for a new rest, or the shake would pile up.
        const Vector3 p = t.Position();
        t.SetPosition({p.x, p.y, z});
    }
};

// Moves its object by a step every Update.
class StepX : public Component {
protected:
    // Adds to the current position instead of setting it, so a step is lost if the animator writes
    // back an older pose.
    void Update() override { GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vector3{0.5f, 0, 0}); }
};

TEST_F(AnimatorTest, ShakesOnTopOfACameraThatFollows)
{
    FollowZ& follow = m_camera->GetGameObject().AddComponent<FollowZ>();
    // Lets the follower start before the clip does.
    m_world.Tick();
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(4);
    EXPECT_NEAR(m_camera->Position().y, kRestPosition.y + 1.0f, kEps) << "shaking while following";
    EXPECT_NEAR(m_camera->Position().z, follow.z, kEps);
    // Ten frames in all, two past the end of the clip, so the follower also runs with no shake. X
    // and Y must then match the rest exactly, while Z belongs to the follower.
    Frames(6);
    EXPECT_FALSE(m_animator->IsPlaying());
    EXPECT_EQ(m_camera->Position().x, kRestPosition.x);
    EXPECT_EQ(m_camera->Position().y, kRestPosition.y);
    EXPECT_NEAR(m_camera->Position().z, follow.z, kEps);
}

TEST_F(AnimatorTest, StepsOfOtherCodeSurviveTheClip)
{
    GameObject& mover = GameObject::Create("mover");
    mover.GetTransform().SetLocalPosition({0, 0, 0});
    mover.AddComponent<StepX>();
    Animator& animator = mover.AddComponent<Animator>();
    animator.AddClip(Bump());
    m_world.Tick();  // both start; the first step happens
    ASSERT_TRUE(animator.Play("Bump"));
    Frames(10);
    EXPECT_FALSE(animator.IsPlaying());
    // One step in the starting tick and ten more make 11 * 0.5 = 5.5. The clip has no X offset, so
    // a smaller value means lost steps.
    EXPECT_NEAR(mover.GetTransform().LocalPosition().x, 5.5f, kEps);
    EXPECT_NEAR(mover.GetTransform().LocalPosition().y, 0.0f, kEps);
}

TEST_F(AnimatorTest, RunsInGameTime)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(2);
    const Vector3 held = m_camera->LocalPosition();
    // At time scale 0 the ticks go on but the clip's time stands still, holding the offset at 0.5
    // and the clip playing. The six frames after the scale returns complete the eight.
    m_world.GetTime().SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(m_camera->LocalPosition(), held);
    EXPECT_TRUE(m_animator->IsPlaying());
    m_world.GetTime().SetTimeScale(1.0f);
    Frames(6);
    ExpectAtRest();
}

TEST_F(AnimatorTest, DisablingMidClipReturnsToRest)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(3);
    // No tick follows, so disabling itself has to stop the clip and restore the pose, here from an
    // offset of 0.75.
    m_animator->SetEnabled(false);
    EXPECT_FALSE(m_animator->IsPlaying());
    ExpectAtRest();
}

TEST_F(AnimatorTest, CopyKeepsClipsAndTriggersButNotThePlayback)
{
    m_animator->SetTrigger("CameraShakeTrigger");
    Frames(2);
    // Copied in mid-clip, so playback state would show if it came along. The trigger then works on
    // the copy without registering anything again, and PlayingClip names the clip before the next
    // tick.
    GameObject& copy = Instantiate(m_camera->GetGameObject());
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    copied->SetTrigger("CameraShakeTrigger");
    EXPECT_EQ(copied->PlayingClip(), "Bump");
}

struct ShakeCase {
    const char* name;
    float duration;
    int steps;
};

std::string ShakeName(const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.name; }

class ShakeClip : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeClip, StartsAndEndsAtRestAndStaysWithinItsReach)
{
    const ShakeCase& c = GetParam();
    const AnimationClip clip = AnimationClip::Shake("Shake", c.duration, 0.2f, 3.0f, c.steps);
    EXPECT_FLOAT_EQ(clip.Length(), c.duration);
    EXPECT_EQ(clip.Sample(0.0f).position, Vector3{});
    EXPECT_EQ(clip.Sample(c.duration).position, Vector3{});
    EXPECT_EQ(clip.Sample(c.duration).euler, Vector3{});
    bool moved = false;
    // Samples at fiftieths of the length, every 0.008 s for the 0.4 s case. The position may reach
    // half of the 0.2 passed in, the roll the full 3 degrees either way.
    for (float t = 0.0f; t < c.duration; t += c.duration / 50.0f) {
        const AnimationClip::Pose pose = clip.Sample(t);
        EXPECT_LE(pose.position.Magnitude(), 0.1f + kEps);
        EXPECT_LE(std::abs(pose.euler.z), 3.0f + kEps);
        moved = moved || pose.position.Magnitude() > 0.01f;
    }
    // With one step or none the clip keeps its length but must not leave rest.
    EXPECT_EQ(moved, c.steps > 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShakeClip,
                         ::testing::Values(ShakeCase{"Usual", 0.4f, 8}, ShakeCase{"OneStep", 0.3f, 1},
                                           ShakeCase{"NoStepsAsked", 0.3f, 0}, ShakeCase{"Long", 2.0f, 30}),
                         ShakeName);

TEST(AnimationClipSample, HoldsTheEndKeysOutsideTheClipAndSortsKeys)
{
    // The keys are given out of order on purpose. Time 0.25 lies halfway between 0.1 and 0.4, so z
    // is 1 + 3 * 0.5 = 2.5; with no keys at all the sample is a zero offset.
    const AnimationClip clip("c", {{0.4f, {0, 0, 4}, {}}, {0.1f, {0, 0, 1}, {}}});
    EXPECT_FLOAT_EQ(clip.Sample(0.0f).position.z, 1.0f);
    EXPECT_FLOAT_EQ(clip.Sample(0.25f).position.z, 2.5f);
    EXPECT_FLOAT_EQ(clip.Sample(9.0f).position.z, 4.0f);
    EXPECT_EQ(AnimationClip().Sample(1.0f).position, Vector3{});
}

} // namespace
} // namespace engine
