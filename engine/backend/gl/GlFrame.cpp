/*
 * Clears the target for a new frame, reads finished pixels back and collects OpenGL errors, all as
 * free functions that act on whichever context is current and keep no state of their own.
 */
#include "engine/backend/gl/GlFrame.h"

#include <algorithm>

#include "engine/backend/gl/GlApi.h"

namespace engine::GlFrame {

void Begin(int width, int height, Color clear)
{
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

FramePixels ReadPixels(int width, int height)
{
    FramePixels frame{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    // Rows are packed with no padding, which the stride below counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // OpenGL's rows start at the bottom.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Swaps rows pairwise from both ends: with height 5, rows 0 and 4, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(frame.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         frame.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         frame.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    return frame;
}

unsigned TakeError()
{
    const GLenum first = glGetError();
    // Drain the rest so the next call reports only new errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return first;
}

} // namespace engine::GlFrame
