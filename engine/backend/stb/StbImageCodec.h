#pragma once

#include "engine/storage/ImageCodec.h"

namespace engine {

// PNG and JPEG decoding and encoding with stb_image and stb_image_write.
class StbImageCodec final : public ImageCodec {
public:
    Result<Bitmap> Decode(std::span<const std::uint8_t> bytes) const override;
    Result<std::vector<std::uint8_t>> Encode(const Bitmap& image, ImageFormat format,
                                             int jpegQuality = 90) const override;
};

} // namespace engine
