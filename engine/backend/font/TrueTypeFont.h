#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "engine/ui/Font.h"

namespace engine {

// A TrueType font whose glyphs are rendered on first use as signed-distance pictures into one
// atlas, so text of any size is drawn from the same texels. Characters the main face lacks are
// taken from the fallback faces, in order.
class TrueTypeFont final : public Font {
public:
    // Loads the font files; the first is the main face. Fails when none of them reads.
    static Result<std::unique_ptr<TrueTypeFont>> Load(const std::vector<std::filesystem::path>& files,
                                                      std::string atlasName = "font:default");
    struct PrivateTag {};
    TrueTypeFont(PrivateTag, std::string atlasName);
    ~TrueTypeFont() override;

    const std::string& AtlasTexture() const override { return m_atlasName; }
    const FontAtlas* Atlas() const override { return &m_atlas; }
    float Ascent(float size) const override;
    float LineHeight(float size) const override;
    Glyph GetGlyph(char32_t codepoint, float size) override;

    // The glyphs rendered so far and their atlas, as bytes that RestoreGlyphs reads back in a
    // later process, so a start need not render them again.
    std::vector<std::uint8_t> SaveGlyphs() const;
    // Takes the glyphs saved by a font of the same files; the same picture as rendering them. Only
    // a font that has rendered nothing yet takes them. False, with the font unchanged, for bytes
    // of other font files or of another version, and for damaged or forged ones.
    bool RestoreGlyphs(std::span<const std::uint8_t> bytes);
    // How many characters the font has looked up (rendered or restored).
    std::size_t GlyphCount() const { return m_cache.size(); }

private:
    struct Face;
    struct Cached {
        bool present = false;
        float advance = 0;  // at the raster size
        Vector2 bearing;
        Vector2 size;
        Vector2 uvMin, uvMax;
    };

    Cached Render(char32_t codepoint);
    bool Reserve(int width, int height, int& x, int& y);

    std::uint64_t m_filesHash = 0;  // of the faces' bytes and the raster settings
    std::string m_atlasName;
    std::vector<std::unique_ptr<Face>> m_faces;
    FontAtlas m_atlas;
    std::unordered_map<char32_t, Cached> m_cache;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

} // namespace engine
