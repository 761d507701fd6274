/*
 * Tallies each frame into a local Stats, which then replaces the last frame's counts and adds to
 * the running total of instances.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Render(const RenderFrame& frame)
{
    Stats stats;
    stats.views = static_cast<int>(frame.views.size());
    stats.lights = static_cast<int>(frame.lights.size());
    // An instance listed in two views counts twice.
    for (const RenderView& view : frame.views) {
        stats.drawCalls += static_cast<int>(view.batches.size());
        for (const DrawBatch& batch : view.batches)
            stats.instances += static_cast<int>(batch.instances.size());
    }
    ++m_frames;
    m_totalInstances += static_cast<std::uint64_t>(stats.instances);
    m_last = stats;
}

} // namespace engine
