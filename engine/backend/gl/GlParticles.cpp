#include "engine/backend/gl/GlParticles.h"

#include <algorithm>

#include "engine/backend/gl/GlApi.h"

namespace engine {
namespace {

constexpr int kFloatsPerParticle = 9;  // centre and size, colour and squash, spin

// A quad a particle, from its centre: the corner is narrowed by the squash (a flake turning over),
// turned by the spin, and set off in clip space by the projection's scale, so the quad faces the
// screen and shrinks with distance. Never less than a pixel high, so far crumbs do not vanish.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSpin;
uniform mat4 uViewProjection;
uniform vec2 uProjectionScale;
uniform float uPixelPerW;
uniform vec3 uLight;
out vec3 vColor;
void main() {
    vec4 centre = uViewProjection * vec4(aCentre.xyz, 1.0);
    float size = max(aCentre.w, centre.w * uPixelPerW);
    vec2 corner = aCorner * vec2(aColor.a, 1.0);
    float c = cos(aSpin);
    float s = sin(aSpin);
    corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    gl_Position = centre + vec4(corner * size * uProjectionScale, 0.0, 0.0);
    vColor = aColor.rgb * uLight;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

} // namespace

Result<GlParticles> GlParticles::Create()
{
    auto program = GlProgram::Build(kVertex, kFragment);
    if (!program)
        return Result<GlParticles>::Failure("particle shader: " + program.Error());
    return GlParticles(std::move(*program));
}

GlParticles::GlParticles(GlProgram program) : m_program(std::move(program))
{
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_quad);
    glGenBuffers(1, &m_instances);
    glBindVertexArray(m_vao);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};  // a triangle strip
    glBindBuffer(GL_ARRAY_BUFFER, m_quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    const auto perParticle = [&](GLuint index, GLint size, int offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        glVertexAttribDivisor(index, 1);
    };
    perParticle(1, 4, 0);
    perParticle(2, 4, 4);
    perParticle(3, 1, 8);
    glBindVertexArray(0);
}

GlParticles::GlParticles(GlParticles&& other) noexcept
    : m_program(std::move(other.m_program)),
      m_vao(other.m_vao),
      m_quad(other.m_quad),
      m_instances(other.m_instances),
      m_capacity(other.m_capacity),
      m_data(std::move(other.m_data))
{
    other.m_vao = 0;
    other.m_quad = 0;
    other.m_instances = 0;
}

GlParticles::~GlParticles()
{
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    const unsigned buffers[] = {m_quad, m_instances};
    for (const unsigned buffer : buffers)
        if (buffer)
            glDeleteBuffers(1, &buffer);
}

void GlParticles::Upload(const std::vector<ParticleQuad>& particles)
{
    m_data.clear();
    for (const ParticleQuad& p : particles)
        m_data.insert(m_data.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                     p.color.b, p.squash, p.spin});
    const std::size_t bytes = m_data.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    if (bytes > m_capacity)
        m_capacity = std::max(bytes, m_capacity * 2);
    // Orphaning last frame's storage, so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_data.data());
}

int GlParticles::Draw(const RenderView& view, const std::vector<ParticleQuad>& particles, Color light,
                      int viewportHeight)
{
    if (particles.empty())
        return 0;
    Upload(particles);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_program.Id());
    const Matrix4x4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    const float scaleY = view.projection.At(1, 1);
    glUniform2f(m_program.Uniform("uProjectionScale"), view.projection.At(0, 0), scaleY);
    // A quad `size` high at clip depth w covers size * scaleY / w of the viewport's two halves.
    glUniform1f(m_program.Uniform("uPixelPerW"), 2.0f / (std::max(scaleY, 1e-6f) * static_cast<float>(std::max(viewportHeight, 1))));
    glUniform3f(m_program.Uniform("uLight"), light.r, light.g, light.b);
    glBindVertexArray(m_vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

} // namespace engine
