/*
 * Answers both decoding and encoding with the same failed Result, looking at neither the bytes nor
 * the image.
 */
#include "engine/storage/NullImageCodec.h"

namespace engine {

Result<Bitmap> NullImageCodec::Decode(std::span<const std::uint8_t>) const
{
    return Result<Bitmap>::Failure("no image codec is installed");
}

Result<std::vector<std::uint8_t>> NullImageCodec::Encode(const Bitmap&, ImageFormat, int) const
{
    return Result<std::vector<std::uint8_t>>::Failure("no image codec is installed");
}

} // namespace engine
