#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing but counts what it was asked to draw (headless runs, tests).
class NullRenderer final : public Renderer {
public:
    struct Stats {
        int views = 0;
        int drawCalls = 0;    // instanced draws (batches)
        int instances = 0;    // objects drawn
        int lights = 0;
    };

    void Render(const RenderFrame& frame) override;

    std::uint64_t FramesRendered() const { return m_frames; }
    // The counts of the last frame.
    const Stats& LastFrame() const { return m_last; }
    // Objects drawn over every frame so far.
    std::uint64_t TotalInstances() const { return m_totalInstances; }

private:
    std::uint64_t m_frames = 0;
    std::uint64_t m_totalInstances = 0;
    Stats m_last;
};

} // namespace engine
