/*
 * Holds the Sound content folder and the list SoundNames::All to each other in both directions.
 * The first test looks up a .wav for each listed name and checks its format, size, length and that
 * the audio device loads it; the second walks the folder and fails on an entry no name asks for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavFormat.h"
#include "game/services/SoundNames.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path SoundFolder()
{
    // Without the variable the path is relative, so the tests then have to run from the source
    // root.
    const char* source = std::getenv("BLADEROW_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content" / "Sound";
}

std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundContent, EveryNamedSoundIsASmallMonoClip)
{
    engine::NullAudioDevice device;
    for (const std::string_view name : SoundNames::All) {
        SCOPED_TRACE(std::string(name));
        const fs::path path = SoundFolder() / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(path)) << path;
        const std::vector<std::uint8_t> bytes = ReadFile(path);
        const engine::Result<engine::WavFormat> format = engine::WavFormat::Parse(bytes);
        ASSERT_TRUE(format.Ok()) << format.Error();
        EXPECT_EQ(format->sampleRate, 22050);
        EXPECT_EQ(format->channels, 1);
        EXPECT_EQ(format->bitsPerSample, 16);
        const bool music = name == SoundNames::Music;
        // 22050 samples of 2 bytes make 44,100 bytes a second, so 64,000 bytes hold about 1.45 s
        // and 400,000 about 9 s.
        EXPECT_LT(bytes.size(), music ? 400'000u : 64'000u);
        if (music)
            EXPECT_GE(format->Length(), 2.0);  // long enough not to sound like a stutter
        else
            EXPECT_LT(format->Length(), 1.5);
        EXPECT_TRUE(device.LoadClipFile(path).Ok());
    }
}

TEST(SoundContent, HoldsNoSoundThatNothingAsksFor)
{
    std::set<std::string> named;
    for (const std::string_view name : SoundNames::All)
        named.insert(std::string(name) + ".wav");
    // The iterator does not descend, so a subfolder or a file of another type fails here too.
    for (const auto& entry : fs::directory_iterator(SoundFolder()))
        EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path();
}

} // namespace
} // namespace game
