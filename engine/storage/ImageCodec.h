#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resources/Bitmap.h"

namespace engine {

enum class ImageFormat { Png, Jpeg };

// Turns PNG and JPEG bytes into RGBA images and back. A platform service: the composition root
// provides one (World::Services()), and the resource loader is handed one.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // Decodes a PNG or JPEG file's bytes, telling the format by its content.
    virtual Result<Bitmap> Decode(std::span<const std::uint8_t> bytes) const = 0;
    // Encodes a valid image; JPEG drops the alpha channel and uses `jpegQuality` (1 to 100).
    virtual Result<std::vector<std::uint8_t>> Encode(const Bitmap& image, ImageFormat format,
                                                     int jpegQuality = 90) const = 0;
};

} // namespace engine
