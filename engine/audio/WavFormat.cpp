/*
 * Walks the chunks of a RIFF/WAVE file to find the sample format and the amount of sample data,
 * from which Length works out the duration. Parse returns at the first data chunk, and other
 * chunks are skipped by their size. The read helpers check no bounds, so Parse makes sure enough
 * bytes remain before calling them.
 */
#include "engine/audio/WavFormat.h"

#include <string>

namespace engine {
namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Lowest byte first, whatever the machine's own order; the casts keep the top byte's shift out
    // of signed int.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag)
{
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    return true;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

Result<WavFormat> Fail(const char* why) { return Result<WavFormat>::Failure(std::string("not a WAV sound: ") + why); }

} // namespace

double WavFormat::Length() const
{
    // 44100 Hz, 2 channels and 16 bits give 176400 bytes a second, so 352800 data bytes last 2
    // seconds.
    const double bytesPerSecond = static_cast<double>(sampleRate) * channels * (bitsPerSample / 8);
    return bytesPerSecond > 0.0 ? dataBytes / bytesPerSecond : 0.0;
}

Result<WavFormat> WavFormat::Parse(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return Fail("no RIFF/WAVE header");
    WavFormat format;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks: a tag, a 32-bit size, the body, padded to an even length.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (HasTag(bytes, at, "fmt ")) {
            if (size < 16 || available < 16)
                return Fail("short format chunk");
            const std::uint16_t tag = ReadU16(bytes, body);
            if (tag != kPcm && tag != kFloat && tag != kExtensible)
                return Fail("compressed samples");
            format.channels = ReadU16(bytes, body + 2);
            format.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            format.bitsPerSample = ReadU16(bytes, body + 14);
            // Whole bytes per sample keep the division by 8 in Length exact.
            if (format.channels == 0 || format.sampleRate <= 0 || format.bitsPerSample < 8 ||
                format.bitsPerSample % 8 != 0)
                return Fail("bad sample format");
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            if (!haveFormat)
                return Fail("data before the format chunk");
            // A file cut short keeps the samples it has.
            format.dataBytes = static_cast<std::uint32_t>(size < available ? size : available);
            return format;
        }
        // Tested before moving on, so a huge size cannot carry the position far past the end.
        if (size > available)
            break;
        // A 5-byte body has one pad byte, so the next tag starts 6 bytes after the body does.
        at = body + size + (size & 1u);
    }
    return Fail("no data chunk");
}

} // namespace engine
