#include "engine/storage/NullImageCodec.h"

namespace engine {

Result<Image> NullImageCodec::Decode(std::span<const std::uint8_t>) const
{
    return Result<Image>::Failure("no image codec is installed");
}

Result<std::vector<std::uint8_t>> NullImageCodec::Encode(const Image&, ImageFormat, int) const
{
    return Result<std::vector<std::uint8_t>>::Failure("no image codec is installed");
}

} // namespace engine
