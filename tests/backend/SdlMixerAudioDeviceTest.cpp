/*
 * Puts the SDL mixer device through playback on SDL's disk driver, so the mixed sound can be read
 * back as raw samples. The fixture prepares the environment and the output file, and its helpers
 * open the device, load clips and measure the result. Output is read once the device has been
 * destroyed, since closing it completes the file. Music control, refused clips, clip lifetime and
 * the dummy fallback are tested through return values and captured logs.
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
#include "engine/backend/sdl_audio/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Falls back to the working directory when the variable is unset, which then has to be the source
// root.
fs::path SoundFolder()
{
    const char* source = std::getenv("BLADEROW_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "Sound";
}

// Every device of these tests mixes into a raw file, so a test can tell whether sound came out.
class SdlMixerDiskTest : public ::testing::Test {
protected:
    // Runs before any device opens, because the driver and its file are taken from the environment
    // at that point. The process id in the name separates parallel test processes, and removing an
    // old file keeps its samples out of the result.
    void SetUp() override
    {
        m_output = fs::path(::testing::TempDir()) / ("mixer_" + std::to_string(::getpid()) + ".raw");
        fs::remove(m_output);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
    }
    // Unsetting the driver keeps later tests in the same process from inheriting the disk output.
    void TearDown() override
    {
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove(m_output);
    }

    // Records a failure and returns nullptr, because ASSERT cannot be used in a function that
    // returns a value. Each caller has to check the pointer.
    std::unique_ptr<SdlMixerAudioDevice> OpenDevice()
    {
        auto device = SdlMixerAudioDevice::Open();
        EXPECT_TRUE(device.Ok()) << device.Error();
        return device.Ok() ? std::move(*device) : nullptr;
    }

    static AudioClipPtr LoadSound(AudioDevice& device, const std::string& name)
    {
        Result<AudioClipPtr> clip = device.LoadClipFile(SoundFolder() / (name + ".wav"));
        EXPECT_TRUE(clip.Ok()) << clip.Error();
        return clip.Ok() ? *clip : nullptr;
    }

    // Waits (a few seconds at most) until no effect plays any more.
    static void WaitForEffectsToEnd(const SdlMixerAudioDevice& device)
    {
        // Gives up silently after about 5 seconds (500 times 10 ms); the caller's check of
        // PlayingEffects turns that into a failure.
        for (int i = 0; i < 500 && device.PlayingEffects() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The mixed output as 16-bit samples; complete once the device is closed.
    std::vector<std::int16_t> Output() const
    {
        std::ifstream in(m_output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        // Copied with memcpy because the char buffer need not be aligned for 16-bit reads; the
        // samples are taken in the machine's byte order.
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // The absolute value is taken as int, since 32768 does not fit in 16 bits. No samples give 0,
    // the same as silence.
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
    // Selects the check: a peak above 1000, or samples that are all exactly 0.
    bool audible;
};

// Found by GoogleTest through the argument's type, so a failing case is shown as "coin at 0.5".
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.clip << " at " << c.effectVolume; }

class SdlMixerEffect : public SdlMixerDiskTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SdlMixerEffect, ReachesTheOutputAtItsVolume)
{
    const EffectCase& c = GetParam();
    {
        std::unique_ptr<SdlMixerAudioDevice> device = OpenDevice();
        ASSERT_TRUE(device);
        EXPECT_EQ(device->DriverName(), "disk");
        const AudioClipPtr clip = LoadSound(*device, c.clip);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.clip);
        EXPECT_GT(clip->Length(), 0.01);
        // Comes before PlayEffect so that the effect is at its volume from its first sample.
        device->SetEffectVolume(c.effectVolume);
        ASSERT_TRUE(device->PlayEffect(clip));
        EXPECT_EQ(device->PlayingEffects(), 1);
        WaitForEffectsToEnd(*device);
        EXPECT_EQ(device->PlayingEffects(), 0);
    }  // closing the device flushes the file
    const std::vector<std::int16_t> samples = Output();
    // An empty file would have a peak of 0 and let the silent case pass without any output.
    ASSERT_FALSE(samples.empty());
    if (c.audible)
        EXPECT_GT(Peak(samples), 1000);
    else
        EXPECT_EQ(Peak(samples), 0);
}

// The last case mutes the effect, yet it must still start, be counted and end like the others.
INSTANTIATE_TEST_SUITE_P(Sounds, SdlMixerEffect,
                         ::testing::Values(EffectCase{"click", 1, true}, EffectCase{"cut", 1, true},
                                           EffectCase{"coin", 0.5f, true}, EffectCase{"click", 0, false}));

TEST_F(SdlMixerDiskTest, MusicLoopsUntilStopped)
{
    std::unique_ptr<SdlMixerAudioDevice> device = OpenDevice();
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
    // The same clip must still be current after forty effects have been started over it.
    EXPECT_EQ(device->CurrentMusic(), bgm);
    device->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.25f);
    device->StopMusic();
    EXPECT_EQ(device->CurrentMusic(), nullptr);
}

TEST_F(SdlMixerDiskTest, RefusesClipsItCannotPlay)
{
    std::unique_ptr<SdlMixerAudioDevice> device = OpenDevice();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->LoadClip("junk", std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}).Ok());
    EXPECT_FALSE(device->LoadClip("empty", {}).Ok());
    EXPECT_FALSE(device->LoadClipFile(SoundFolder() / "missing.wav").Ok());

    // Loads valid WAV bytes through a different device, so the refusals below are about whose clip
    // it is, not its content.
    NullAudioDevice other;
    const std::vector<std::uint8_t> wav = [] {
        std::ifstream in(SoundFolder() / "click.wav", std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    const AudioClipPtr foreign = *other.LoadClip("click", wav);
    // Created after the loads that fail, so the count of 3 covers the three plays alone.
    LogCapture log;
    EXPECT_FALSE(device->PlayEffect(foreign));
    EXPECT_FALSE(device->PlayMusic(foreign));
    EXPECT_FALSE(device->PlayEffect(nullptr));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(SdlMixerDiskTest, ClipsOutliveTheDevice)
{
    // Declared outside the inner scope so that this reference outlasts the device.
    AudioClipPtr clip;
    {
        std::unique_ptr<SdlMixerAudioDevice> device = OpenDevice();
        ASSERT_TRUE(device);
        clip = LoadSound(*device, "click");
        // Not waited for: the mixer closes right after the effect was started.
        device->PlayEffect(clip);
    }
    clip.reset();  // freed after the mixer closed: must not touch it
    SUCCEED();
}

TEST(SdlMixerFallback, UnusableDriverFallsBackToDummy)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before Open for the fallback's warning to be captured.
    LogCapture log;
    auto device = SdlMixerAudioDevice::Open();
    ::unsetenv("SDL_AUDIODRIVER");
    // The variable is already unset here, so a failing assertion cannot leave the bad driver name
    // to later tests.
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
