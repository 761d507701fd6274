#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An image in memory that a material can use: RGBA, 8 bits a channel, rows from the top. A
// renderer uploads it once per object and again whenever `version` changes.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;
};

} // namespace engine
