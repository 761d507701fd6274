#pragma once

#include "engine/storage/ImageCodec.h"

namespace engine {

// The codec of a build without one: every call fails with a sentence that says so.
class NullImageCodec final : public ImageCodec {
public:
    Result<Bitmap> Decode(std::span<const std::uint8_t> bytes) const override;
    Result<std::vector<std::uint8_t>> Encode(const Bitmap& image, ImageFormat format, int jpegQuality) const override;
};

} // namespace engine
