#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// The measures of one character at one size, in the units of that size.
struct Glyph {
    bool present = false;  // false: the font has no picture for it
    float advance = 0.0f;  // how far the pen moves
    Vector2 bearing;       // from the pen on the baseline to the picture's top-left (y down)
    Vector2 size;          // the picture's size (0 for blanks)
    Vector2 uvMin;         // the picture in the atlas (origin top-left)
    Vector2 uvMax;
};

// The pictures of a font's glyphs: one 8-bit coverage channel. With `signedDistance` each texel
// holds the distance to the glyph's edge (edge at 128), so one atlas serves every size.
struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;
    bool signedDistance = false;
    std::uint64_t version = 0;  // grows whenever glyphs are added
};

// A typeface for text: character measures and the atlas texture that holds the pictures.
class Font {
public:
    virtual ~Font() = default;
    // The texture name of the glyph atlas; empty when glyphs draw as plain boxes.
    virtual const std::string& AtlasTexture() const = 0;
    // The atlas behind AtlasTexture(), or nullptr when there is none.
    virtual const FontAtlas* Atlas() const { return nullptr; }
    virtual float Ascent(float size) const = 0;
    virtual float LineHeight(float size) const = 0;
    // The measures of `codepoint`; a font may render it on demand, so this is not const.
    virtual Glyph GetGlyph(char32_t codepoint, float size) = 0;
};

// A font of plain boxes with fixed measures: for headless runs and tests, where no typeface is
// rasterised but layout must still behave like text.
class BoxFont final : public Font {
public:
    const std::string& AtlasTexture() const override { return m_atlas; }
    float Ascent(float size) const override { return size * 0.8f; }
    float LineHeight(float size) const override { return size * 1.2f; }
    Glyph GetGlyph(char32_t codepoint, float size) override
    {
        Glyph g;
        g.present = true;
        g.advance = size * 0.5f;
        if (codepoint != U' ' && codepoint != U'\t') {
            g.bearing = {size * 0.05f, -size * 0.7f};
            g.size = {size * 0.4f, size * 0.7f};
        }
        return g;
    }

private:
    std::string m_atlas;
};

} // namespace engine
