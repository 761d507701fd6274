// Feeds arbitrary bytes to the WAV header reader: a header it accepts describes sound that the
// bytes hold, with a length that is a real number of seconds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/WavFormat.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto format = engine::WavFormat::Parse(std::span<const std::uint8_t>(data, size));
    if (!format)
        return 0;
    fuzz::Check(format->channels > 0 && format->sampleRate > 0 && format->bitsPerSample > 0);
    fuzz::Check(format->dataBytes <= size);
    fuzz::Check(std::isfinite(format->Length()) && format->Length() >= 0);
    return 0;
}
