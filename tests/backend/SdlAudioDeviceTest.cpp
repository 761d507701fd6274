/*
 * Runs the SDL audio device against SDL's disk driver and examines the raw samples it leaves
 * behind. The fixture chooses the driver through the environment before a device opens, and the
 * tests load clips, play them and read the file back, mostly after the device has closed. Effects
 * are judged by their peak and music by its median level and its length. Further tests cover
 * refused clips, clips that outlive their device and the fallback to the dummy driver.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/sdl_audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/AudioTestClips.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Without the environment variable the path is relative to the working directory, so the tests
// must then be started from the source root.
fs::path SoundFolder()
{
    const char* source = std::getenv("BLADEROW_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "Sound";
}

// Every device of these tests mixes into a raw file, so a test can tell whether sound came out.
class SdlAudioDiskTest : public ::testing::Test {
protected:
    // The environment has to be set before OpenDevice, as the driver is picked on opening. The
    // process id keeps test processes running side by side out of each other's file, and a
    // leftover file is removed so old samples are not counted.
    void SetUp() override
    {
        m_output = fs::path(::testing::TempDir()) / ("audio_" + std::to_string(::getpid()) + ".raw");
        fs::remove(m_output);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove(m_output);
    }

    // ASSERT macros need a function returning void, so a failure is recorded with EXPECT and
    // reported as nullptr; callers assert on the result before using it.
    std::unique_ptr<SdlAudioDevice> OpenDevice()
    {
        auto device = SdlAudioDevice::Open();
        EXPECT_TRUE(device.Ok()) << device.Error();
        return device.Ok() ? std::move(*device) : nullptr;
    }

    // Returns nullptr after recording the failure, as OpenDevice does.
    static AudioClipPtr LoadSound(AudioDevice& device, const std::string& name)
    {
        Result<AudioClipPtr> clip = device.LoadClipFile(SoundFolder() / (name + ".wav"));
        EXPECT_TRUE(clip.Ok()) << clip.Error();
        return clip.Ok() ? *clip : nullptr;
    }

    // Waits (a few seconds at most) until no effect plays any more.
    static void WaitForEffectsToEnd(const SdlAudioDevice& device)
    {
        // At most 500 waits of 10 ms, about 5 seconds. Running out is not reported here; the
        // caller checks the count afterwards.
        for (int i = 0; i < 500 && device.PlayingEffects() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The mixed output as 16-bit samples; complete once the device is closed.
    std::vector<std::int16_t> Output() const
    {
        std::ifstream in(m_output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Two bytes make a sample, so an odd last byte is dropped; a file that cannot be read
        // gives an empty vector.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // Widening to int lets -32768 become 32768, which 16 bits cannot hold. An empty vector also
    // gives 0, so a check for silence must first make sure there are samples.
    static int Peak(const std::vector<std::int16_t>& samples)
    {
        int peak = 0;
        for (const std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    fs::path m_output;
};

struct EffectCase {
    const char* clip;
    float effectVolume;
    bool audible;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter instead of its
// raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.clip << " at " << c.effectVolume; }

class SdlAudioEffect : public SdlAudioDiskTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SdlAudioEffect, ReachesTheOutputAtItsVolume)
{
    const EffectCase& c = GetParam();
    {
        std::unique_ptr<SdlAudioDevice> device = OpenDevice();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->DriverName(), "disk");
        const AudioClipPtr clip = LoadSound(*device, c.clip);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.clip);
        EXPECT_GT(clip->Length(), 0.01);
        // Set before the effect starts, so no sample is mixed at another volume.
        device->SetEffectVolume(c.effectVolume);
        ASSERT_TRUE(device->PlayEffect(clip));
        EXPECT_EQ(device->PlayingEffects(), 1);
        WaitForEffectsToEnd(*device);
        EXPECT_EQ(device->PlayingEffects(), 0);
    }  // closing the device flushes the file
    const std::vector<std::int16_t> samples = Output();
    // Without this the silent case would pass on an empty file.
    ASSERT_FALSE(samples.empty());
    // 1000 is about 3% of full scale, enough to tell sound from none, while the silent case allows
    // no deviation from 0.
    if (c.audible)
        EXPECT_GT(Peak(samples), 1000);
    else
        EXPECT_EQ(Peak(samples), 0);
}

// The case at volume 0 still has to count as playing and run to its end.
INSTANTIATE_TEST_SUITE_P(Sounds, SdlAudioEffect,
                         ::testing::Values(EffectCase{"click", 1, true}, EffectCase{"cut", 1, true},
                                           EffectCase{"coin", 0.5f, true}, EffectCase{"click", 0, false}));

TEST_F(SdlAudioDiskTest, MusicLoopsUntilStopped)
{
    std::unique_ptr<SdlAudioDevice> device = OpenDevice();
    ASSERT_TRUE(device);
    const AudioClipPtr bgm = LoadSound(*device, "bgm");
    const AudioClipPtr click = LoadSound(*device, "click");
    ASSERT_TRUE(bgm && click);
    EXPECT_NEAR(bgm->Length(), 4.0, 0.01);
    ASSERT_TRUE(device->PlayMusic(bgm));
    EXPECT_EQ(device->CurrentMusic(), bgm);
    // Effects never take the music's channel.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(device->PlayEffect(click));
    // Forty effects in quick succession must neither be refused nor displace the music.
    EXPECT_EQ(device->CurrentMusic(), bgm);
    device->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.25f);
    device->StopMusic();
    EXPECT_EQ(device->CurrentMusic(), nullptr);
}

TEST_F(SdlAudioDiskTest, RefusesClipsItCannotPlay)
{
    std::unique_ptr<SdlAudioDevice> device = OpenDevice();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->LoadClip("junk", std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}).Ok());
    EXPECT_FALSE(device->LoadClip("empty", {}).Ok());
    EXPECT_FALSE(device->LoadClipFile(SoundFolder() / "missing.wav").Ok());

    // A clip loaded by another device is valid in itself but does not belong to the device under
    // test.
    NullAudioDevice other;
    const std::vector<std::uint8_t> wav = [] {
        std::ifstream in(SoundFolder() / "click.wav", std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    const AudioClipPtr foreign = *other.LoadClip("click", wav);
    // Starts after the failed loads, so the three errors counted below come from the three refused
    // plays.
    LogCapture log;
    EXPECT_FALSE(device->PlayEffect(foreign));
    EXPECT_FALSE(device->PlayMusic(foreign));
    EXPECT_FALSE(device->PlayEffect(nullptr));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(SdlAudioDiskTest, ClipsOutliveTheDevice)
{
    AudioClipPtr clip;
    {
        std::unique_ptr<SdlAudioDevice> device = OpenDevice();
        ASSERT_TRUE(device);
        clip = LoadSound(*device, "click");
        // Started right before the scope ends, so the device closes without waiting for the effect
        // to finish.
        device->PlayEffect(clip);
    }
    clip.reset();  // freed after the device closed: must not touch it
    SUCCEED();
}

struct MusicCase {
    const char* what;
    float volume;
    bool paused;
    // The clip's own level times the volume: 8000 at 0.5 gives 4000. Paused music gives 0.
    int level;  // of the output's samples, 0 for silence
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.what; }

class SdlAudioMusic : public SdlAudioDiskTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    // Bytes the disk driver has written so far.
    std::uintmax_t Written() const
    {
        // The error_code overload does not throw, so a file not yet created counts as 0 bytes.
        std::error_code error;
        const std::uintmax_t size = fs::file_size(m_output, error);
        return error ? 0 : size;
    }
};

// A clip of 50 ms, mono at 22,050 Hz (another rate and channel count than the output's), played
// as music for 0.4 s of output: it loops, at its volume, or stays silent while the music is held.
TEST_P(SdlAudioMusic, LoopsAtItsVolumeUnlessHeld)
{
    const MusicCase& c = GetParam();
    // 44,100 frames of 2 channels at 2 bytes each: 176,400 bytes, so the 0.4 s awaited below is
    // 70,560 bytes.
    constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;
    constexpr double kClipSeconds = 0.05;
    {
        std::unique_ptr<SdlAudioDevice> device = OpenDevice();
        ASSERT_TRUE(device);
        const Result<AudioClipPtr> clip = device->LoadClip("level", testing_clips::LevelWav(kClipSeconds, 8000));
        ASSERT_TRUE(clip.Ok()) << clip.Error();
        EXPECT_NEAR((*clip)->Length(), kClipSeconds, 0.001);
        device->SetMusicVolume(c.volume);
        // Volume and pause are set before PlayMusic; otherwise some samples could be mixed at the
        // wrong level or before the hold.
        device->SetMusicPaused(c.paused);
        // Output written since the device opened is left out of the 0.4 s.
        const std::uintmax_t before = Written();
        ASSERT_TRUE(device->PlayMusic(*clip));
        // Progress is measured in bytes written, not in elapsed time, with a limit of about 10
        // seconds.
        for (int i = 0; i < 1000 && Written() < before + kBytesPerSecond * 4 / 10; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(Written(), before + kBytesPerSecond * 4 / 10) << "the output stalled";
    }
    std::vector<std::int16_t> sounding = Output();
    // Drops the silence before and after the music, which would otherwise pull the median down.
    std::erase(sounding, 0);
    if (c.level == 0) {
        EXPECT_TRUE(sounding.empty());
        return;
    }
    // The resampler rings where the clip starts over, so the typical sample tells the level.
    std::nth_element(sounding.begin(), sounding.begin() + sounding.size() / 2, sounding.end());
    // The median may be off by a twentieth: 400 for a level of 8000, 200 for 4000.
    EXPECT_NEAR(sounding[sounding.size() / 2], c.level, c.level / 20);
    // About 4,410 samples. A single pass would leave roughly that many, while 0.4 s holds 35,280,
    // so more than four clips' worth proves the loop.
    const auto oneClip = static_cast<std::size_t>(kClipSeconds * 44100 * 2);
    EXPECT_GT(sounding.size(), 4 * oneClip) << "the music did not loop";
}

INSTANTIATE_TEST_SUITE_P(Music, SdlAudioMusic,
                         ::testing::Values(MusicCase{"full", 1.0f, false, 8000}, MusicCase{"half", 0.5f, false, 4000},
                                           MusicCase{"held", 1.0f, true, 0}));

TEST(SdlAudioFallback, UnusableDriverFallsBackToDummy)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing begins before Open, because the warning is logged during it.
    LogCapture log;
    auto device = SdlAudioDevice::Open();
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device.Ok()) << device.Error();
    EXPECT_EQ((*device)->DriverName(), "dummy");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dummy"));
    // Plays as if there were sound.
    const auto click = (*device)->LoadClipFile(SoundFolder() / "click.wav");
    ASSERT_TRUE(click.Ok()) << click.Error();
    EXPECT_TRUE((*device)->PlayEffect(*click));
}

} // namespace
} // namespace engine
