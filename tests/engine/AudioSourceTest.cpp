/*
 * Drives AudioSource components against a NullAudioDevice and reads the result back from its play
 * list and current music. The fixture registers that device as the world's AudioDevice service and
 * puts two sources on one object, so both share it. Play on a looping source counts as music, on a
 * plain one as an effect. The last test builds a world with no device registered.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/AudioTestClips.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioClipPtr Clip(const std::string& name)
    {
        return *device.LoadClip(name, testing_clips::SilentWav(0.5));
    }

    // Members are built in declaration order: world comes first because the device reference is
    // taken from its services, and the sources are added last.
    World world;
    NullAudioDevice& device = static_cast<NullAudioDevice&>(
        world.Services().Provide<AudioDevice>(std::make_unique<NullAudioDevice>()));
    GameObject& owner = GameObject::Create("SoundMgr");
    AudioSource& music = owner.AddComponent<AudioSource>();
    AudioSource& effects = owner.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, LoopingSourcePlaysTheMusicAtItsVolume)
{
    music.SetLoop(true);
    music.SetVolume(0.8f);
    music.SetClip(Clip("bgm"));
    EXPECT_FALSE(music.IsPlaying());
    ASSERT_TRUE(music.Play());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(device.CurrentMusic(), music.Clip());
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.8f);
    // A volume change reaches music that is already playing; the play list still holds one entry,
    // so nothing was restarted.
    music.SetVolume(0);  // music switched off
    EXPECT_FLOAT_EQ(device.MusicVolume(), 0.0f);
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].kind, PlayKind::Music);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(device.CurrentMusic(), nullptr);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTakeTheSourceVolume)
{
    effects.SetVolume(0.5f);
    const AudioClipPtr cut = Clip("cut");
    EXPECT_TRUE(effects.PlayOneShot(cut));
    // The second argument scales the source's own volume: 0.5 * 0.5 gives the 0.25 checked below.
    EXPECT_TRUE(effects.PlayOneShot(cut, 0.5f));
    effects.SetClip(Clip("click"));
    EXPECT_TRUE(effects.Play());
    ASSERT_EQ(device.Played().size(), 3u);
    EXPECT_FLOAT_EQ(device.Played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device.Played()[1].volume, 0.25f);
    EXPECT_EQ(device.Played()[2].clip, "click");
    EXPECT_EQ(device.Played()[2].kind, PlayKind::Effect);
    EXPECT_FALSE(effects.IsPlaying()) << "one-shots are not music";
}

TEST_F(AudioSourceTest, NothingToPlayReturnsFalse)
{
    EXPECT_FALSE(effects.Play());  // no clip
    EXPECT_FALSE(effects.PlayOneShot(nullptr));
    EXPECT_TRUE(device.Played().empty());
}

TEST_F(AudioSourceTest, StoppingDoesNotStopMusicAnotherSourceStarted)
{
    AudioSource& other = owner.AddComponent<AudioSource>();
    music.SetLoop(true);
    music.SetClip(Clip("bgm"));
    other.SetLoop(true);
    other.SetClip(Clip("boss"));
    music.Play();
    other.Play();
    // The device has one current music, so starting "boss" already displaced "bgm". The Stop that
    // follows must leave a clip this source no longer plays for.
    EXPECT_FALSE(music.IsPlaying());
    music.Stop();
    EXPECT_EQ(device.CurrentMusic(), other.Clip());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsMusic)
{
    music.SetLoop(true);
    music.SetClip(Clip("bgm"));
    music.Play();
    Destroy(owner);
    // The device is checked after a tick, which leaves room for removal to wait for the frame.
    world.Tick();
    EXPECT_EQ(device.CurrentMusic(), nullptr);
}

TEST_F(AudioSourceTest, CopyTakesSettingsNotPlayback)
{
    music.SetLoop(true);
    music.SetVolume(0.3f);
    music.SetClip(Clip("bgm"));
    music.Play();
    GameObject& copy = Instantiate(owner);
    // The owner carries two sources. The checks need the copy of music, the first one added;
    // effects has no clip.
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Loop());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
    EXPECT_EQ(copied->Clip(), music.Clip());
    EXPECT_FALSE(copied->IsPlaying());
}

TEST(AudioSourceWithoutDevice, PlaysNothing)
{
    World world;
    GameObject& owner = GameObject::Create("quiet");
    AudioSource& source = owner.AddComponent<AudioSource>();
    // This device is not a service of the world. It supplies a real clip, so Play fails for want
    // of a device, not of a clip.
    NullAudioDevice elsewhere;
    source.SetClip(*elsewhere.LoadClip("cut", testing_clips::SilentWav(0.1)));
    EXPECT_FALSE(source.Play());
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
} // namespace engine
