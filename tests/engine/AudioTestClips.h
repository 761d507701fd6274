#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing_clips {

// A silent mono 16-bit WAV of `seconds` at 22,050 Hz.
inline std::vector<std::uint8_t> SilentWav(double seconds)
{
    const auto dataBytes = static_cast<std::uint32_t>(seconds * 22050) * 2;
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
    put32(36 + dataBytes);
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
    put32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

} // namespace engine::testing_clips
