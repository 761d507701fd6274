/*
 * Builds small WAV files in memory, byte by byte, and checks that WavFormat::Parse finds their
 * playing length or refuses them. A WavSpec describes the file and MakeWav turns it into bytes
 * with the Put helpers. Its defaults give a valid second of sound, so each case states only what
 * differs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFormat.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, as WAV stores its numbers: 22050 is 0x5622 and becomes 22 56 00 00.
void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so a shorter tag has to be padded, as "fmt "
// is.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults hold one second: 22050 samples of 2 bytes on one channel make 44100 bytes.
struct WavSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 44100;   // the size the header claims
    // The sample bytes really written; fewer than dataBytes makes a file that was cut short.
    std::uint32_t presentBytes = 44100;
    bool extraChunk = false;           // an odd-sized chunk before "fmt "
    bool dataFirst = false;
};

// The format and data chunks are built apart, so that they can be joined in either order after the
// header and the optional extra chunk.
Bytes MakeWav(const WavSpec& s)
{
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutTag(b, "WAVE");
    Bytes fmt;
    PutTag(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, s.formatTag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Bytes per second. Multiplying before dividing keeps sizes that are not whole bytes from
    // being rounded early: 22050 x 12 / 8 is 33075.
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, static_cast<std::uint16_t>(s.channels * s.bits / 8));
    Put16(fmt, s.bits);
    Bytes data;
    PutTag(data, "data");
    Put32(data, s.dataBytes);
    data.resize(data.size() + s.presentBytes, 0);
    if (s.extraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);
        // Chunks start on even offsets, so a chunk of 3 bytes is followed by one padding byte that
        // its size leaves out. A reader that ignored it would look for the next tag one byte too
        // soon.
        b.insert(b.end(), {1, 2, 3, 0});
    }
    if (s.dataFirst) {
        b.insert(b.end(), data.begin(), data.end());
        b.insert(b.end(), fmt.begin(), fmt.end());
    } else {
        b.insert(b.end(), fmt.begin(), fmt.end());
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

// The length is in seconds and is compared only when the file should be accepted.
struct WavCase {
    const char* name;
    WavSpec spec;
    bool ok;
    double length;
};
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }


class WavFormatParse : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormatParse, ReadsTheLengthOrRefuses)
{
    const WavCase& c = GetParam();
    const Bytes bytes = MakeWav(c.spec);
    const Result<WavFormat> format = WavFormat::Parse(bytes);
    // An assertion that ends the test here, so the length is not read from a failed result.
    ASSERT_EQ(format.Ok(), c.ok) << format.Error();
    if (c.ok) {
        EXPECT_DOUBLE_EQ(format->Length(), c.length);
    }
}

// Length is the bytes present divided by rate x channels x bytes per sample. Stereo gives 44100 /
// 88200 = 0.5, and the file cut short gives 11025 / 44100 = 0.25, because the bytes present count
// and not the 44100 claimed.
INSTANTIATE_TEST_SUITE_P(
    Files, WavFormatParse,
    ::testing::Values(WavCase{"MonoOneSecond", {}, true, 1.0},
                      WavCase{"Stereo", {.channels = 2}, true, 0.5},
                      WavCase{"EightBit", {.bits = 8}, true, 2.0},
                      WavCase{"Float", {.formatTag = 3, .bits = 32, .dataBytes = 88200, .presentBytes = 88200}, true, 1.0},
                      WavCase{"OddChunkSkipped", {.extraChunk = true}, true, 1.0},
                      WavCase{"CutShortKeepsWhatIsThere", {.dataBytes = 44100, .presentBytes = 11025}, true, 0.25},
                      WavCase{"Compressed", {.formatTag = 2}, false, 0},
                      WavCase{"NoChannels", {.channels = 0}, false, 0},
                      WavCase{"NoRate", {.rate = 0}, false, 0},
                      WavCase{"OddBits", {.bits = 12}, false, 0},
                      WavCase{"DataBeforeFormat", {.dataFirst = true}, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WavFormatParse, RefusesWhatIsNotAWav)
{
    const std::vector<Bytes> bad{{}, {'R', 'I', 'F', 'F'}, Bytes(64, 0),
                                 {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (const Bytes& bytes : bad)
        EXPECT_FALSE(WavFormat::Parse(bytes).Ok());
    Bytes noData = MakeWav({});
    // The header takes 12 bytes, and the format chunk 8 for tag and size plus 16 of content, so
    // the cut falls just before the data tag.
    noData.resize(12 + 24);  // header and format chunk only
    EXPECT_FALSE(WavFormat::Parse(noData).Ok());
    Bytes hugeChunk = MakeWav({});
    // Bytes 16 to 19 hold the format chunk's size, after the 12-byte header and the 4-byte tag.
    // All ones is the largest 32-bit value, so adding it to an offset in 32 bits would wrap round.
    hugeChunk[16] = 0xFF;  // the format chunk claims far more than the file holds
    hugeChunk[17] = 0xFF;
    hugeChunk[18] = 0xFF;
    hugeChunk[19] = 0xFF;
    EXPECT_FALSE(WavFormat::Parse(hugeChunk).Ok());
}

} // namespace
} // namespace engine
