#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing_clips {

// A mono 16-bit WAV of `seconds` at 22,050 Hz whose every sample is `level`.
inline std::vector<std::uint8_t> LevelWav(double seconds, std::int16_t level)
{
    const auto frames = static_cast<std::uint32_t>(seconds * 22050);
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    tag("data");
    put32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(static_cast<std::uint16_t>(level));
    return b;
}

// A silent mono 16-bit WAV of `seconds` at 22,050 Hz.
inline std::vector<std::uint8_t> SilentWav(double seconds) { return LevelWav(seconds, 0); }

} // namespace engine::testing_clips
