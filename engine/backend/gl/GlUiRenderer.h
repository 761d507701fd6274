#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/core/Result.h"

namespace engine {

class Font;
class UiDrawList;

// Draws a frame's user-interface draw list over the 3D view: one draw call per texture run.
// Images come by resource path through a texture cache; the font atlas follows its version.
// Plain colour, pictures and text each have a program of their own: a software renderer would
// run every branch of a shared one for every pixel.
class GlUiRenderer {
public:
    using TextureSource = GlTextureCache::Source;

    enum Mode { kPlain, kPicture, kText, kModes };
    using Programs = std::array<GlProgram, kModes>;

    static Result<std::unique_ptr<GlUiRenderer>> Create(TextureSource source);
    struct PrivateTag {};
    GlUiRenderer(PrivateTag, Programs programs, TextureSource source);
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;
    ~GlUiRenderer();

    // The font whose atlas backs its texture name (nullptr: none).
    void SetFont(const Font* font) { m_font = font; }
    void Draw(const UiDrawList& list, int width, int height);
    int LastDrawCalls() const { return m_drawCalls; }

private:
    struct Texture {
        unsigned id = 0;
        bool signedDistance = false;
        std::uint64_t version = 0;
    };

    // The texture of a batch: the font atlas, or an image by path.
    Texture TextureFor(const std::string& name);
    void UploadFontAtlas();

    Programs m_programs;
    GlTextureCache m_images;
    const Font* m_font = nullptr;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    Texture m_fontAtlas;
    int m_drawCalls = 0;
};

} // namespace engine
