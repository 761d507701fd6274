/*
 * Picks single pixels out of a captured frame, both readers sharing one offset calculation so they
 * agree on the layout.
 */
#pragma once

#include <cstddef>

#include "engine/backend/gl/GlFrame.h"

namespace engine::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::size_t PixelOffset(const FramePixels& frame, int x, int y)
{
    // Rows run from the top, four channels a pixel: at width 270, (10, 10) starts at (2700 + 10) *
    // 4 = 10840. Callers keep x and y inside the frame.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
}

inline Rgb PixelAt(const FramePixels& frame, int x, int y)
{
    const std::size_t i = PixelOffset(frame, x, y);
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

inline Rgba RgbaAt(const FramePixels& frame, int x, int y)
{
    const std::size_t i = PixelOffset(frame, x, y);
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

} // namespace engine::testing
