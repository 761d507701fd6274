#include "engine/backend/gl/GlParticles.h"

#include <algorithm>

#include "engine/backend/gl/GlApi.h"

namespace engine {
namespace {

constexpr int kFloatsPerParticle = 8;  // centre and size, colour and squash

// One point a particle: a software renderer sets up a point for much less than the two
// triangles of a quad. The point is a square facing the screen; a flake turning over is narrowed
// by dropping the fragments outside its width.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentre;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;
uniform vec3 uLight;
out vec3 vColor;
out float vSquash;
void main() {
    gl_Position = uViewProjection * vec4(aCentre.xyz, 1.0);
    gl_PointSize = max(aCentre.w * uPixelsPerUnit / max(gl_Position.w, 1e-3), 1.0);
    vColor = aColor.rgb * uLight;
    vSquash = aColor.a;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vColor;
in float vSquash;
out vec4 fragColor;
void main() {
    if (abs(gl_PointCoord.x - 0.5) * 2.0 > vSquash)
        discard;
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
    };
    attribute(0, 4, 0);
    attribute(1, 4, 4);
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
                                     p.color.b, p.squash});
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
#ifndef BLADEROW_GLES  // OpenGL ES always takes the point size from the shader
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    glUseProgram(m_program.Id());
    const Matrix4x4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(m_program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    // A metre at distance 1 covers projection[1][1] half-heights of the viewport.
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glUniform1f(m_program.Uniform("uPixelsPerUnit"), view.projection.At(1, 1) * static_cast<float>(viewport[3]) * 0.5f);
    glUniform3f(m_program.Uniform("uLight"), light.r, light.g, light.b);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
#ifndef BLADEROW_GLES
    glDisable(GL_PROGRAM_POINT_SIZE);
#endif
    return 1;
}

} // namespace engine
