#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

// The drawing backend. The render system culls, batches and lights; the renderer only turns a
// RenderFrame into pixels. Provided as a service, best through the render system so that it
// runs from the first frame:
//   RenderSystem::UseRenderer(world, std::make_unique<NullRenderer>());
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws one frame. The frame and what it points to are valid only during the call.
    virtual void Render(const RenderFrame& frame) = 0;
};

} // namespace engine
