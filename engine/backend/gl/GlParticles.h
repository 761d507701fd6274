#pragma once

#include <vector>

#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Draws a frame's particles as opaque screen-facing squares (points), all in one call, into the
// current framebuffer with its depth test. Needs the GL context current for its whole life.
class GlParticles {
public:
    static Result<GlParticles> Create();
    GlParticles(GlParticles&& other) noexcept;
    GlParticles& operator=(GlParticles&&) = delete;
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;
    ~GlParticles();

    // Draws `particles` as seen by `view`, lit by `light` (a flat tint: the sun and the sky
    // together). Returns the number of draw calls made (0 or 1).
    int Draw(const RenderView& view, const std::vector<ParticleQuad>& particles, Color light);

private:
    explicit GlParticles(GlProgram program);
    void Upload(const std::vector<ParticleQuad>& particles);

    GlProgram m_program;
    unsigned m_vao = 0;
    unsigned m_buffer = 0;
    std::size_t m_capacity = 0;  // bytes
    std::vector<float> m_data;
};

} // namespace engine
