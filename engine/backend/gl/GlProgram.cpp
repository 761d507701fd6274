/*
 * Compiles a vertex and a fragment source, links them and wraps the result in an object that owns
 * the program id. Each source passes through ForTarget on its way to the compiler, and each
 * failure path deletes the GL objects made so far and returns the driver's log as the error.
 */
#include "engine/backend/gl/GlProgram.h"

#include <string>
#include <string_view>

#include "engine/backend/gl/GlApi.h"

namespace engine {
namespace {

// The sources are written once, for every target: their own version line gives way to the
// target's preamble (version and precisions).
std::string ForTarget(const std::string& source)
{
    std::string_view body = source;
    // Only a version line at the very start is cut; a source holding nothing else becomes empty.
    // The OpenGL ES preamble has four lines in place of one, so line numbers in its logs run three
    // higher than in the source.
    if (body.starts_with("#version")) {
        const std::size_t end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    return kGlslPreamble + std::string(body);
}

Result<GLuint> Compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const std::string targeted = ForTarget(source);
    const char* text = targeted.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The driver cuts a longer log to fit, with its closing zero.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return Result<GLuint>::Failure(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

Result<GlProgram> GlProgram::Build(const std::string& vertexSource, const std::string& fragmentSource)
{
    const auto vs = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs)
        return Result<GlProgram>::Failure(vs.Error());
    const auto fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        glDeleteShader(*vs);
        return Result<GlProgram>::Failure(fs.Error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes with the program, so this one place
    // serves both link outcomes.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return Result<GlProgram>::Failure(std::string("shaders do not link: ") + log);
    }
    return GlProgram(program);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    // Without this check, assigning an object to itself would delete its program and then set its
    // id to 0.
    if (this != &other) {
        if (m_id)
            glDeleteProgram(m_id);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

GlProgram::~GlProgram()
{
    if (m_id)
        glDeleteProgram(m_id);
}

int GlProgram::Uniform(const char* name) const
{
    // Asks the driver on every call. A name the linked program does not use gives -1, which the
    // glUniform calls silently ignore.
    return glGetUniformLocation(m_id, name);
}

} // namespace engine
