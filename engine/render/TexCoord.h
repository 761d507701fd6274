#pragma once

namespace engine {

// A texture coordinate: (0, 0) is the bottom-left corner of the image, (1, 1) the top-right.
struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;

    constexpr bool operator==(const TexCoord&) const = default;
};

} // namespace engine
