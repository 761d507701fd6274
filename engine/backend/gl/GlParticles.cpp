#include "engine/backend/gl/GlParticles.h"

#include <algorithm>

#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr int kFloatsPerParticle = 10;  // centre and size, colour, spin and squash

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentre;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTurn;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uLight;
out vec3 vColor;
void main() {
    // The four corners of a strip from the vertex number: (0,0) (1,0) (0,1) (1,1).
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    corner.x *= aTurn.y;
    float c = cos(aTurn.x);
    float s = sin(aTurn.x);
    vec2 p = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y) * aCentre.w;
    vColor = aColor.rgb * uLight;
    gl_Position = uViewProjection * vec4(aCentre.xyz + uRight * p.x + uUp * p.y, 1.0);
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
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    const auto attribute = [&](GLuint index, GLint size, int offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        glVertexAttribDivisor(index, 1);
    };
    attribute(0, 4, 0);
    attribute(1, 4, 4);
    attribute(2, 2, 8);
    glBindVertexArray(0);
}

GlParticles::GlParticles(GlParticles&& other) noexcept
    : m_program(std::move(other.m_program)),
      m_vao(other.m_vao),
      m_buffer(other.m_buffer),
      m_capacity(other.m_capacity),
      m_data(std::move(other.m_data))
{
    other.m_vao = 0;
    other.m_buffer = 0;
}

GlParticles::~GlParticles()
{
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    if (m_buffer)
        glDeleteBuffers(1, &m_buffer);
}

void GlParticles::Upload(const std::vector<ParticleQuad>& particles)
{
    m_data.clear();
    for (const ParticleQuad& p : particles)
        m_data.insert(m_data.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                     p.color.b, p.color.a, p.spin, p.squash});
    const std::size_t bytes = m_data.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    if (bytes > m_capacity)
        m_capacity = std::max(bytes, m_capacity * 2);
    // Orphaning last frame's storage, so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_data.data());
}

int GlParticles::Draw(const RenderView& view, const std::vector<ParticleQuad>& particles, Color light)
{
    if (particles.empty())
        return 0;
    Upload(particles);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // a turning flake shows either side
    glUseProgram(m_program.Id());
    const Matrix4x4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    // The rows of the view matrix are the camera's axes in the world.
    glUniform3f(m_program.Uniform("uRight"), view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2));
    glUniform3f(m_program.Uniform("uUp"), view.view.At(1, 0), view.view.At(1, 1), view.view.At(1, 2));
    glUniform3f(m_program.Uniform("uLight"), light.r, light.g, light.b);
    glBindVertexArray(m_vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
    return 1;
}

} // namespace engine
