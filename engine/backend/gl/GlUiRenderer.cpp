/*
 * Draws a UiDrawList by streaming its vertices and indices into one pair of buffers, resolving
 * each batch's texture name to a GL texture and drawing the batch with the program that suits it.
 * Batches without a texture use the plain program, a signed-distance font atlas the text program,
 * and other textures the picture program. The font atlas is kept here and refreshed when a batch
 * names it; other names go to a texture cache. A current GL context is needed from creation to
 * destruction.
 */
#include "engine/backend/gl/GlUiRenderer.h"

#include <cstddef>
#include <string>

#include "engine/backend/gl/GlApi.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Positions are pixels from the top left corner with y down, while clip space has y up, hence the
// flip. On an 800 x 600 screen (200, 150) becomes (-0.5, 0.5).
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// MODE 0: plain colour; 1: RGBA picture; 2: signed-distance text (edge at 0.5). Follows a
// "#version" line and the MODE's definition.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if MODE == 0
    fragColor = vColor;
#elif MODE == 1
    fragColor = texture(uTexture, vUv) * vColor;
#else
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d), 1e-4) * 0.75;
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
#endif
}
)";

// MODE is the number of a GlUiRenderer::Mode value, so the enum and the shader's #if branches must
// agree. The sampler is set once, to unit 0, because a program keeps its uniforms.
Result<GlProgram> BuildMode(int mode)
{
    const std::string head = "#version 330 core\n#define MODE " + std::to_string(mode) + "\n";
    auto program = GlProgram::Build(kVertexShader, head + kFragmentShader);
    if (program) {
        glUseProgram(program->Id());
        glUniform1i(program->Uniform("uTexture"), 0);
        glUseProgram(0);
    }
    return program;
}

} // namespace

Result<std::unique_ptr<GlUiRenderer>> GlUiRenderer::Create(TextureSource source)
{
    auto plain = BuildMode(kPlain);
    auto picture = BuildMode(kPicture);
    auto text = BuildMode(kText);
    for (const auto* program : {&plain, &picture, &text})
        if (!*program)
            return Result<std::unique_ptr<GlUiRenderer>>::Failure(program->Error());
    // Draw indexes this array by Mode, so the order must be that of the enum.
    return std::make_unique<GlUiRenderer>(PrivateTag{}, Programs{std::move(*plain), std::move(*picture), std::move(*text)},
                                          std::move(source));
}

GlUiRenderer::GlUiRenderer(PrivateTag, Programs programs, TextureSource source)
    : m_programs(std::move(programs)), m_images(std::move(source), GlTextureCache::Sampling::Flat)
{
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    // The vertex array records the index buffer's binding and, through each attribute pointer, the
    // vertex buffer. Draw can therefore refill both without describing the layout again.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer()
{
    if (m_fontAtlas.id)
        glDeleteTextures(1, &m_fontAtlas.id);
    glDeleteBuffers(1, &m_ibo);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

void GlUiRenderer::UploadFontAtlas()
{
    const FontAtlas* atlas = m_font->Atlas();
    if (!atlas || (m_fontAtlas.id && m_fontAtlas.version == atlas->version))
        return;
    if (!m_fontAtlas.id)
        glGenTextures(1, &m_fontAtlas.id);
    glBindTexture(GL_TEXTURE_2D, m_fontAtlas.id);
    // Rows are packed at one byte per texel: with the default alignment of 4, a row of 101 texels
    // would be read as 104 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_fontAtlas.signedDistance = atlas->signedDistance;
    m_fontAtlas.version = atlas->version;
}

GlUiRenderer::Texture GlUiRenderer::TextureFor(const std::string& name)
{
    if (m_font && name == m_font->AtlasTexture()) {
        UploadFontAtlas();
        return m_fontAtlas;
    }
    return {m_images.ForPath(name), false, 0};
}

void GlUiRenderer::Draw(const UiDrawList& list, int width, int height)
{
    m_drawCalls = 0;
    if (list.Batches().empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so each one needs the screen size.
    for (const GlProgram& program : m_programs) {
        glUseProgram(program.Id());
        glUniform2f(program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    }
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    // An upload inside TextureFor also binds to the active unit, so unit 0 is chosen before the
    // loop and the batch's texture is bound after TextureFor returns.
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : list.Batches()) {
        Mode mode = kPlain;
        if (!batch.texture.empty()) {
            const Texture texture = TextureFor(batch.texture);
            glBindTexture(GL_TEXTURE_2D, texture.id);
            mode = texture.signedDistance ? kText : kPicture;
        }
        glUseProgram(m_programs[mode].Id());
        // The offset is in bytes: a firstIndex of 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine
