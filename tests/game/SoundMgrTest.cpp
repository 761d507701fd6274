/*
 * Drives SoundMgr in a small world with a scripted clock and reads back what the null audio device
 * was asked to play. Most cases start the player with StartSound, move game time with AdvanceTo or
 * Frame, make requests, and then compare the device's record and the captured error lines. They
 * cover the wait between two plays of one name, music, volumes, requests made before the start, a
 * second player and scene loads. Two cases add the component themselves, because they need the
 * time before its sources exist.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/game/SoundFixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_sound::SoundFixture;

struct Request {
    double gameTime;
    std::string name;
};

// The two parts of engine::PlayedSound that the cool-down cases compare.
struct Played {
    std::string clip;
    double gameTime;
};

// Puts the whole record into the failure message when the number of plays is wrong, since the
// comparison by index is not reached then.
std::string Describe(const std::vector<Played>& played)
{
    std::string text;
    for (const Played& p : played)
        text += p.clip + "@" + std::to_string(p.gameTime) + " ";
    return text;
}

struct CoolDownCase {
    const char* name;
    // AdvanceTo cannot go back, so a request with an earlier time than the one before it would be
    // made at the current time instead.
    std::vector<Request> requests;  // in order of game time
    std::vector<Played> played;     // what the device was asked to play
    // Dropped requests write none; a missing clip writes one when its request is accepted.
    int errors;                     // error lines written
};
using testing_support::PrintTo;

class SoundCoolDown : public SoundFixture, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(SoundCoolDown, PlaysANameAtMostOncePerTenthOfASecond)
{
    const CoolDownCase& c = GetParam();
    SoundMgr& sound = StartSound();
    // Begins after the start, so the count holds just the lines the requests cause.
    LogCapture log;
    for (const Request& request : c.requests) {
        AdvanceTo(request.gameTime);
        sound.PlaySound(request.name);
    }
    std::vector<Played> played;
    for (const engine::PlayedSound& p : m_device->Played()) {
        EXPECT_EQ(p.kind, engine::PlayKind::Effect);
        played.push_back({p.clip, p.gameTime});
    }
    // Stops the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(played.size(), c.played.size()) << Describe(played);
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].clip, c.played[i].clip);
        // Game time is a sum of frames of at most 0.25 s, so it is compared with a tolerance
        // rather than exactly.
        EXPECT_NEAR(played[i].gameTime, c.played[i].gameTime, 1e-9);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCoolDown,
    ::testing::Values(
        CoolDownCase{"SecondWithinTheCoolDownIsDropped", {{5.0, "cut"}, {5.05, "cut"}, {5.2, "cut"}},
                     {{"cut", 5.0}, {"cut", 5.2}}, 0},
        CoolDownCase{"SameMomentTwicePlaysOnce", {{5.0, "cut"}, {5.0, "cut"}}, {{"cut", 5.0}}, 0},
        CoolDownCase{"ExactlyATenthLaterPlays", {{5.0, "cut"}, {5.1, "cut"}}, {{"cut", 5.0}, {"cut", 5.1}}, 0},
        // The wait runs from the last accepted request, not from the dropped ones.
        CoolDownCase{"DroppedRequestsDoNotExtendTheWait",
                     {{5.0, "cut"}, {5.04, "cut"}, {5.08, "cut"}, {5.11, "cut"}},
                     {{"cut", 5.0}, {"cut", 5.11}}, 0},
        CoolDownCase{"DifferentNamesAreIndependent", {{5.0, "cut"}, {5.0, "gate"}, {5.05, "gate"}, {5.05, "crash"}},
                     {{"cut", 5.0}, {"gate", 5.0}, {"crash", 5.05}}, 0},
        CoolDownCase{"FirstRequestAtTimeZeroPlays", {{0.0, "cut"}, {0.05, "cut"}, {0.1, "cut"}},
                     {{"cut", 0.0}, {"cut", 0.1}}, 0},
        // A missing clip is limited like any other name: one error line for the burst.
        CoolDownCase{"MissingClipIsLimitedToo", {{5.0, "nothing"}, {5.05, "nothing"}, {5.05, "cut"}},
                     {{"cut", 5.05}}, 1}),
    testing_support::CaseName<CoolDownCase>);

// The cut at 2.0 starts the wait. Ten frames of 0.2 s at time scale 0 leave game time at 2.0, so
// the second request is still dropped; one frame of 0.1 s at scale 1 brings it to 2.1 and the
// third plays.
TEST_F(SoundFixture, CoolDownRunsOnGameTimeSoAPausedGameKeepsIt)
{
    SoundMgr& sound = StartSound();
    AdvanceTo(2.0);
    sound.PlaySound("cut");
    m_world.GetTime().SetTimeScale(0.0f);
    // AdvanceTo would loop forever here, because game time stands still at scale 0.
    for (int i = 0; i < 10; ++i)
        Frame(0.2);  // two seconds of real time, none of game time
    // Proves that real time did run on, so the drop below comes from game time and not from a
    // clock that stood still.
    EXPECT_NEAR(m_world.GetTime().UnscaledTime() - GameTime(), 2.0, 1e-9);
    sound.PlaySound("cut");
    EXPECT_EQ(Effects(), std::vector<std::string>{"cut"});

    m_world.GetTime().SetTimeScale(1.0f);
    Frame(0.1);
    sound.PlaySound("cut");
    EXPECT_EQ(Effects(), (std::vector<std::string>{"cut", "cut"}));
}

TEST_F(SoundFixture, StartCreatesTheTwoSourcesUnderItsObject)
{
    SoundMgr& sound = StartSound();
    struct Child {
        const char* path;
        engine::AudioSource* source;
        bool loop;
    };
    for (const Child& child : {Child{"musicBg", sound.BgSource(), true}, Child{"soundGo", sound.SoundSource(), false}}) {
        SCOPED_TRACE(child.path);
        engine::Transform* found = m_launch->GetTransform().Find(child.path);
        ASSERT_NE(found, nullptr);
        ASSERT_NE(child.source, nullptr);
        EXPECT_EQ(found->GetGameObject().GetComponent<engine::AudioSource>(), child.source);
        EXPECT_EQ(child.source->Loop(), child.loop);
        // A local position of zero together with the world position (3, 0, 0) of Launch shows that
        // the child sits on its parent and was not left at the world's origin.
        EXPECT_EQ(found->LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(found->Position(), (engine::Vector3{3.0f, 0.0f, 0.0f}));
    }
}

TEST_F(SoundFixture, MusicLoopsFromItsStartAndAMissingClipKeepsWhatPlays)
{
    SoundMgr& sound = StartSound();
    LogCapture log;
    sound.PlayMusic("bgm");
    ASSERT_NE(m_device->CurrentMusic(), nullptr);
    EXPECT_EQ(m_device->CurrentMusic()->Name(), "bgm");
    EXPECT_TRUE(sound.BgSource()->IsPlaying());
    EXPECT_FLOAT_EQ(sound.GetMusicLength(), 2.5f);

    // The failed load must leave the current track alone, so the name and the length below are
    // still those of bgm.
    sound.PlayMusic("nothing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_Music from Sound/nothing"));
    EXPECT_EQ(m_device->CurrentMusic()->Name(), "bgm");
    EXPECT_FLOAT_EQ(sound.GetMusicLength(), 2.5f);

    sound.PlayMusic("crash");
    EXPECT_EQ(m_device->CurrentMusic()->Name(), "crash");
    EXPECT_FLOAT_EQ(sound.GetMusicLength(), 1.5f);
    sound.PlayMusic("crash");  // asked again: starts over
    int musicPlays = 0;
    for (const engine::PlayedSound& p : m_device->Played())
        musicPlays += p.kind == engine::PlayKind::Music ? 1 : 0;
    // bgm, crash and crash again; the missing clip never reached the device.
    EXPECT_EQ(musicPlays, 3);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The player has started but has no clip, so the length falls back to 0 with an error line that
// differs from the one for a player that has not started.
TEST_F(SoundFixture, MusicLengthWithoutMusicIsZeroWithAnErrorLine)
{
    SoundMgr& sound = StartSound();
    LogCapture log;
    EXPECT_EQ(sound.GetMusicLength(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundMgr.GetMusicLength: no music clip is set"));
}

TEST_F(SoundFixture, RequestsBeforeTheSourcesExistPlayNothingAndCostNoCoolDown)
{
    // AddComponent alone does not create the sources; that waits for the next frame.
    SoundMgr& sound = m_launch->AddComponent<SoundMgr>();  // not started yet
    LogCapture log;
    sound.PlaySound("cut");
    sound.PlayMusic("bgm");
    EXPECT_EQ(sound.GetMusicLength(), 0.0f);
    EXPECT_TRUE(m_device->Played().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundMgr.PlaySound(cut): the sound player has not started"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SoundMgr.PlayMusic(bgm): the sound player has not started"));
    // One line for each of the three calls above, GetMusicLength included.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    // Game time has not moved since the refused request. Had that request started the wait for
    // cut, the next one would be dropped.
    Frame(0.0);  // starts it, at the same game time
    sound.PlaySound("cut");
    EXPECT_EQ(Effects(), std::vector<std::string>{"cut"});
}

struct VolumeCase {
    const char* name;
    // Chooses the path: true goes through SetMusicVol and the music volume, false through
    // SetSoundVo and the volume recorded with the effect.
    bool music;
    float vol;
    // Wins over vol: with close set the device plays at 0 whatever vol says.
    bool close;
    float heard;  // the volume the device plays at
};

class SoundVolume : public SoundFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolume, CloseSilencesElseTheVolumeApplies)
{
    const VolumeCase& c = GetParam();
    SoundMgr& sound = StartSound();
    if (c.music) {
        sound.PlayMusic("bgm");
        sound.SetMusicVol(c.vol, c.close);
        EXPECT_FLOAT_EQ(m_device->MusicVolume(), c.heard);
        // The volume belongs to the source and not to the clip, so a change of track must not
        // bring back full volume or undo a close.
        sound.PlayMusic("crash");  // a new track keeps the volume
        EXPECT_FLOAT_EQ(m_device->MusicVolume(), c.heard);
    } else {
        // Set before the play, because the device records an effect's volume together with the
        // request.
        sound.SetSoundVo(c.vol, c.close);
        sound.PlaySound("cut");
        ASSERT_EQ(m_device->Played().size(), 1u);
        EXPECT_FLOAT_EQ(m_device->Played()[0].volume, c.heard);
    }
}

// A volume of 1.5 is heard as 1.0, so values above the range are cut to full.
INSTANTIATE_TEST_SUITE_P(Cases, SoundVolume,
                         ::testing::Values(VolumeCase{"MusicClosed", true, 0.8f, true, 0.0f},
                                           VolumeCase{"MusicOpen", true, 0.8f, false, 0.8f},
                                           VolumeCase{"MusicAboveOneIsFull", true, 1.5f, false, 1.0f},
                                           VolumeCase{"SoundClosed", false, 0.5f, true, 0.0f},
                                           VolumeCase{"SoundOpen", false, 0.5f, false, 0.5f}),
                         testing_support::CaseName<VolumeCase>);

// No sources exist when the volumes are set, so the player has to keep both values and hand them
// over when the first frame creates the sources.
TEST_F(SoundFixture, VolumesSetBeforeStartApplyToTheNewSources)
{
    SoundMgr& sound = m_launch->AddComponent<SoundMgr>();
    sound.SetMusicVol(0.3f, false);
    sound.SetSoundVo(0.6f, false);
    Frame(0.0);
    EXPECT_FLOAT_EQ(sound.BgSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.SoundSource()->Volume(), 0.6f);
}

TEST_F(SoundFixture, ASecondSoundPlayerGoesWithItsObjectAndTheFirstPlaysOn)
{
    SoundMgr& first = StartSound();
    engine::GameObject& other = engine::GameObject::Create("Other");
    // A Ref turns false once its object is destroyed, which the plain reference cannot show.
    const engine::Ref<engine::GameObject> otherRef(&other);
    LogCapture log;
    other.AddComponent<SoundMgr>();

    // Gone as soon as AddComponent returns, before a frame runs, so other must not be used from
    // here on.
    EXPECT_FALSE(otherRef);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "has instance destory SoundMgr");
    // The duplicate must not take over or clear the instance on its way out.
    EXPECT_EQ(SoundMgr::Instance(), &first);
    Frame(0.0);
    EXPECT_EQ(m_world.Find("Other"), nullptr);
    first.PlaySound("cut");
    EXPECT_EQ(Effects(), std::vector<std::string>{"cut"});
}

TEST_F(SoundFixture, MusicGoesOnAcrossSceneLoads)
{
    m_world.Scenes().Register("Other", {[] { engine::GameObject::Create("Scenery"); }});
    // Both sources are children of Launch, so keeping this object through the load keeps the music
    // too.
    engine::DontDestroyOnLoad(*m_launch);
    SoundMgr& sound = StartSound();
    sound.PlayMusic("bgm");
    m_world.Scenes().LoadScene("Other");
    Frame(0.1);
    ASSERT_NE(SoundMgr::Instance(), nullptr);
    EXPECT_EQ(SoundMgr::Instance(), &sound);
    EXPECT_TRUE(sound.BgSource()->IsPlaying());
    // Runs several more frames after the load, to show that the kept player still takes requests
    // and not just that its music was left running.
    AdvanceTo(1.0);
    sound.PlaySound("cut");
    EXPECT_EQ(Effects(), std::vector<std::string>{"cut"});
}

} // namespace
} // namespace game
