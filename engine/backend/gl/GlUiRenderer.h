#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Result.h"

namespace engine {

class Font;
class UiDrawList;

// Draws a frame's user-interface draw list over the 3D view: one draw call per texture run.
// Textures are uploaded on first use from a texture source; the font atlas follows its version.
class GlUiRenderer {
public:
    // The RGBA pixels of the texture of that name, or nothing when there is none.
    using TextureSource = std::function<std::optional<FramePixels>(const std::string& name)>;

    static Result<std::unique_ptr<GlUiRenderer>> Create(TextureSource source);
    struct PrivateTag {};
    GlUiRenderer(PrivateTag, GlProgram program, TextureSource source);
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

    const Texture& TextureFor(const std::string& name);
    void Upload(Texture& texture, int width, int height, const void* pixels, bool singleChannel);

    GlProgram m_program;
    TextureSource m_source;
    const Font* m_font = nullptr;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    std::unordered_map<std::string, Texture> m_textures;
    std::unordered_set<std::string> m_missing;
    int m_drawCalls = 0;
};

} // namespace engine
