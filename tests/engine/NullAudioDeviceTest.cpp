/*
 * Exercises the audio device that plays nothing but records each accepted request. Clips come from
 * generated silent WAV bytes, pass through LoadClip or LoadClipFile, and are then handed to the
 * play calls, whose results are read back from Played(). Each test makes its own device, so
 * records and volumes never carry over.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "tests/engine/AudioTestClips.h"

namespace engine {
namespace {

using testing_clips::SilentWav;

// Loads a silent clip of the given length. A failure is reported but does not stop the calling
// test, which then goes on with a null clip. The error text is only read when the check fails.
AudioClipPtr Load(NullAudioDevice& device, const std::string& name, double seconds)
{
    Result<AudioClipPtr> clip = device.LoadClip(name, SilentWav(seconds));
    EXPECT_TRUE(clip.Ok()) << clip.Error();
    return clip.Ok() ? *clip : nullptr;
}

TEST(NullAudioDevice, LoadsWavClipsWithTheirLength)
{
    NullAudioDevice device;
    const AudioClipPtr clip = Load(device, "bgm", 1.5);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "bgm");
    EXPECT_NEAR(clip->Length(), 1.5, 1e-4);
    // Three bytes cannot hold a WAV header, so this and the empty input must come back as errors.
    EXPECT_FALSE(device.LoadClip("junk", std::vector<std::uint8_t>{1, 2, 3}).Ok());
    EXPECT_FALSE(device.LoadClip("empty", {}).Ok());
}

TEST(NullAudioDevice, LoadsFilesNamedAfterTheirStem)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "null_audio_files";
    std::filesystem::create_directories(folder);
    const auto bytes = SilentWav(0.25);
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the device opens it.
    std::ofstream(folder / "coin.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    NullAudioDevice device;
    const Result<AudioClipPtr> clip = device.LoadClipFile(folder / "coin.wav");
    ASSERT_TRUE(clip.Ok()) << clip.Error();
    EXPECT_EQ((*clip)->Name(), "coin");
    EXPECT_NEAR((*clip)->Length(), 0.25, 1e-4);
    const Result<AudioClipPtr> missing = device.LoadClipFile(folder / "nothing.wav");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("nothing.wav"), std::string::npos);
}

TEST(NullAudioDevice, RecordsWhatWouldPlayWithTheGameTime)
{
    World world;
    NullAudioDevice device;
    const AudioClipPtr cut = Load(device, "cut", 0.1);
    const AudioClipPtr bgm = Load(device, "bgm", 2);
    // Started before any tick, so it has to be recorded with frame 0 and time 0. The 30 ticks that
    // follow put the effects at frame 30 and 0.5 s, or 1/60 s a frame.
    device.PlayMusic(bgm);
    for (int i = 0; i < 30; ++i)
        world.Tick();
    device.SetEffectVolume(0.5f);
    device.PlayEffect(cut, 0.8f);
    device.PlayEffect(cut);

    const std::vector<PlayedSound>& played = device.Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "bgm");
    EXPECT_EQ(played[0].kind, PlayKind::Music);
    EXPECT_EQ(played[0].frame, 0u);
    EXPECT_DOUBLE_EQ(played[0].gameTime, 0.0);
    EXPECT_EQ(played[1].clip, "cut");
    EXPECT_EQ(played[1].kind, PlayKind::Effect);
    EXPECT_EQ(played[1].frame, 30u);
    EXPECT_NEAR(played[1].gameTime, 0.5, 1e-9);
    // The recorded volume is the request times the effect volume: 0.8 * 0.5 = 0.4. The second
    // effect names no volume and gets 1 * 0.5.
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[2].volume, 0.5f);
    device.ClearPlayed();
    EXPECT_TRUE(device.Played().empty());
}

TEST(NullAudioDevice, MusicIsReplacedAndStopped)
{
    NullAudioDevice device;
    const AudioClipPtr a = Load(device, "a", 1);
    const AudioClipPtr b = Load(device, "b", 1);
    EXPECT_EQ(device.CurrentMusic(), nullptr);
    device.PlayMusic(a);
    device.PlayMusic(b);
    EXPECT_EQ(device.CurrentMusic(), b);
    device.StopMusic();
    EXPECT_EQ(device.CurrentMusic(), nullptr);
    // A null clip is refused with false, and the record keeps just the two entries for a and b.
    EXPECT_FALSE(device.PlayMusic(nullptr));
    EXPECT_FALSE(device.PlayEffect(nullptr));
    EXPECT_EQ(device.Played().size(), 2u) << "a refused request is not recorded";
}

struct VolumeCase {
    float in;
    float stored;
};
// Shows the input volume in failure messages instead of raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.in; }


class NullAudioDeviceVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(NullAudioDeviceVolume, IsClampedToZeroToOne)
{
    NullAudioDevice device;
    device.SetMusicVolume(GetParam().in);
    device.SetEffectVolume(GetParam().in);
    EXPECT_FLOAT_EQ(device.MusicVolume(), GetParam().stored);
    EXPECT_FLOAT_EQ(device.EffectVolume(), GetParam().stored);
}

// NaN needs its own case: it compares false with both limits, so a plain clamp would let it
// through. It has to be stored as 0.
INSTANTIATE_TEST_SUITE_P(Values, NullAudioDeviceVolume,
                         ::testing::Values(VolumeCase{0.8f, 0.8f}, VolumeCase{0, 0}, VolumeCase{1, 1},
                                           VolumeCase{-0.5f, 0}, VolumeCase{3, 1}, VolumeCase{std::nanf(""), 0}));

} // namespace
} // namespace engine
