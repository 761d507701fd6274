// Feeds arbitrary bytes to the image decoder (PNG and JPEG): an image is decoded whole, with as
// many pixels as it says, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/backend/stb/StbImageCodec.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const engine::StbImageCodec codec;
    const auto bitmap = codec.Decode(std::span<const std::uint8_t>(data, size));
    if (!bitmap) {
        fuzz::Check(!bitmap.Error().empty());
        return 0;
    }
    fuzz::Check(bitmap->Width() > 0 && bitmap->Height() > 0 && bitmap->IsValid());
    return 0;
}
