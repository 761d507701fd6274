#include "engine/backend/stb/StbImageCodec.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

// Far above any sprite or screenshot of ours; stops a forged header from asking for gigabytes.
constexpr int kMaxSide = 16384;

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
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Result<Bitmap>::Failure("the image file is too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Result<Bitmap>::Failure(std::string("not a readable image: ") + stbi_failure_reason());
    if (width > kMaxSide || height > kMaxSide)
        return Result<Bitmap>::Failure("the image is larger than " + std::to_string(kMaxSide) + " pixels a side");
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
        ok = stbi_write_jpg_to_func(&AppendBytes, &out, image.Width(), image.Height(), 4, image.Pixels().data(),
                                    std::clamp(jpegQuality, 1, 100));
    }
    if (!ok || out.empty())
        return Result<Bytes>::Failure(format == ImageFormat::Png ? "PNG encoding failed" : "JPEG encoding failed");
    return Result<Bytes>(std::move(out));
}

} // namespace engine
