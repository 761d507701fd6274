#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Result.h"

namespace engine {

// The header of a RIFF/WAVE file: enough to know a clip's length without decoding it.
struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;  // the sample data present in the file

    // The length in seconds.
    double Length() const;

    // Reads the header of WAV bytes. Refuses anything that is not uncompressed PCM or float
    // samples with a format chunk ahead of the data chunk.
    static Result<WavFormat> Parse(std::span<const std::uint8_t> bytes);
};

} // namespace engine
