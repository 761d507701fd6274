#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Pixels read back from the frame being drawn: RGBA, 8 bits each, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Frame-level drawing operations of the current OpenGL context.
namespace GlFrame {
void Begin(int width, int height, Color clear);
// Reads the frame drawn so far (call before presenting it) and turns it top side up.
FramePixels ReadPixels(int width, int height);
// The first OpenGL error raised since the last call (0 for none); clears the error flags.
unsigned TakeError();
} // namespace GlFrame

} // namespace engine
