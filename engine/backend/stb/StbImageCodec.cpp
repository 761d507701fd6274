/*
 * Turns image files into RGBA bitmaps and bitmaps into PNG or JPEG bytes through stb. Decoding
 * goes from cheap checks to costly ones: the file size, the header's dimensions, the PNG chunk
 * lengths, and only then the pixels. Encoding has stb hand its output to a callback that gathers
 * it in a vector. Failures come back as a Result with a message.
 */
#include "engine/backend/stb/StbImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <memory>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

// Far above any sprite or screenshot of ours (a 4K screen is 8.3 million pixels); stops a forged
// header from asking for gigabytes.
constexpr int kMaxSide = 16384;
// The side limit alone would let through 16384 x 16384, over 268 million pixels; with this one a
// 16384-wide image may be at most 1024 high.
constexpr std::int64_t kMaxPixels = 4096 * 4096;

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caller guarantees four readable bytes from `at`. The bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

// stb sizes its buffer for a PNG's compressed data from each chunk's declared length before it
// reads the chunk, so a forged length in a file of a few bytes asks for gigabytes. Every chunk up
// to the end marker must fit in the file; anything that is not a PNG passes unchecked.
bool PngChunksFitTheFile(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < sizeof kPngSignature || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return true;
    constexpr std::size_t kChunkOverhead = 12;  // length, type, checksum
    const std::uint8_t end[] = {'I', 'E', 'N', 'D'};
    // `at` never passes the end, because each chunk is checked before it is skipped, so the
    // unsigned subtraction cannot wrap. Eight bytes are needed to read a length and a type.
    for (std::size_t at = sizeof kPngSignature; bytes.size() - at >= 8;) {
        const std::uint64_t length = BigEndian32(bytes, at);
        // The sum is 64-bit, so a length near 4 GiB cannot wrap to a small number. A first chunk
        // of length 13 needs 25 bytes: a 20-byte file has 12 left after the signature and fails, a
        // longer one goes on at offset 33.
        if (length + kChunkOverhead > bytes.size() - at)
            return false;
        const bool last = std::equal(std::begin(end), std::end(end), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        at += static_cast<std::size_t>(length) + kChunkOverhead;
        if (last)
            break;
    }
    return true;
}

// stb may call this many times for one image, so each piece is added after the last.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

Result<Bitmap> StbImageCodec::Decode(std::span<const std::uint8_t> bytes) const
{
    if (bytes.empty())
        return Result<Bitmap>::Failure("the image file is empty");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Result<Bitmap>::Failure("the image file is too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the header without decoding, so the limits below apply before a pixel buffer is
    // allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Result<Bitmap>::Failure(std::string("not a readable image: ") + stbi_failure_reason());
    if (width > kMaxSide || height > kMaxSide)
        return Result<Bitmap>::Failure("the image is larger than " + std::to_string(kMaxSide) + " pixels a side");
    if (static_cast<std::int64_t>(width) * height > kMaxPixels)
        return Result<Bitmap>::Failure("the image has more than " + std::to_string(kMaxPixels) + " pixels");
    if (!PngChunksFitTheFile(bytes))
        return Result<Bitmap>::Failure("a chunk of the PNG file claims more bytes than the file holds");
    // The 4 asks for RGBA whatever the file holds; `channels` still receives the file's own count.
    // The pointer frees stb's buffer even if copying it throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels)
        return Result<Bitmap>::Failure(std::string("not a readable image: ") + stbi_failure_reason());
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return Result<Bitmap>(Bitmap(width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)));
}

Result<std::vector<std::uint8_t>> StbImageCodec::Encode(const Bitmap& image, ImageFormat format, int jpegQuality) const
{
    using Bytes = std::vector<std::uint8_t>;
    if (!image.IsValid())
        return Result<Bytes>::Failure("the image has no pixels or its pixel data does not fit its size");
    Bytes out;
    int ok = 0;
    if (format == ImageFormat::Png) {
        ok = stbi_write_png_to_func(&AppendBytes, &out, image.Width(), image.Height(), 4, image.Pixels().data(),
                                    image.Width() * 4);
    } else {
        // JPEG has no alpha, so stb ignores the fourth channel. Quality is clamped: 0 becomes 1
        // and 250 becomes 100.
        ok = stbi_write_jpg_to_func(&AppendBytes, &out, image.Width(), image.Height(), 4, image.Pixels().data(),
                                    std::clamp(jpegQuality, 1, 100));
    }
    if (!ok || out.empty())
        return Result<Bytes>::Failure(format == ImageFormat::Png ? "PNG encoding failed" : "JPEG encoding failed");
    return Result<Bytes>(std::move(out));
}

} // namespace engine
