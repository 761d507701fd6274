#pragma once

#include <vector>

#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Draws a frame's particles as opaque quads facing the screen, all in one instanced call: one
// static quad, and a few numbers a particle (centre, size, colour, squash, spin). They are
// depth-tested against the scene but write no depth, so they go last, after the sky. Needs the
// GL context current for its whole life.
class GlParticles {
public:
    static Result<GlParticles> Create();
    GlParticles(GlParticles&& other) noexcept;
    GlParticles& operator=(GlParticles&&) = delete;
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;
    ~GlParticles();

    // Draws `particles` as seen by `view`, lit by `light` (a flat tint: the sun and the sky
    // together), into a viewport `viewportHeight` pixels high. Returns the number of draw calls
    // made (0 or 1).
    int Draw(const RenderView& view, const std::vector<ParticleQuad>& particles, Color light, int viewportHeight);

private:
    explicit GlParticles(GlProgram program);
    void Upload(const std::vector<ParticleQuad>& particles);

    GlProgram m_program;
    unsigned m_vao = 0;
    unsigned m_quad = 0;       // the four corners, shared by every particle
    unsigned m_instances = 0;  // one record a particle
    std::size_t m_capacity = 0;  // bytes
    std::vector<float> m_data;
};

} // namespace engine
