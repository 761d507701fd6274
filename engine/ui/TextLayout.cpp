/*
 * Turns coloured text spans into glyph boxes placed inside a rectangle. Spans are first flattened
 * into characters that carry their glyph and colour, then broken into lines by summed advances,
 * and only then positioned, because alignment needs the number of lines and the width of each.
 * Positions are in y-up space, so later lines have smaller y.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

struct Char {
    char32_t cp;
    std::optional<Color> color;
    Glyph glyph;
};

using Line = std::vector<Char>;

float Width(const Line& line)
{
    float w = 0;
    for (const Char& c : line)
        w += c.glyph.advance;
    return w;
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t'; }

// Breaks the characters into lines: at newlines, and at the width when wrapping.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float width, bool wrap)
{
    // There is at least one line from the start, so lines.back() is valid and empty text gives one
    // line of width 0.
    std::vector<Line> lines(1);
    Line word;
    const auto flushWord = [&] {
        if (word.empty())
            return;
        Line& line = lines.back();
        // At width 100, a line of 70 and a word of 40 make 110, so the word moves down. Blanks
        // left at the end are removed, or they would shift centred and right-aligned text.
        if (wrap && !line.empty() && Width(line) + Width(word) > width) {
            while (!line.empty() && IsSpace(line.back().cp))
                line.pop_back();
            lines.emplace_back();
        }
        for (const Char& c : word) {
            // At width 100, a word of five 30-wide characters splits into three and two. The empty
            // check keeps at least one character on a line, even one wider than the rectangle.
            if (wrap && !lines.back().empty() && Width(lines.back()) + c.glyph.advance > width &&
                Width(word) > width)
                lines.emplace_back();  // a word wider than the line breaks between characters
            lines.back().push_back(c);
        }
        word.clear();
    };
    for (const Char& c : chars) {
        if (c.cp == U'\n') {
            flushWord();
            lines.emplace_back();
        } else if (IsSpace(c.cp)) {
            flushWord();
            // Applies to a line opened by a newline too; the first line keeps its leading blanks.
            if (!(wrap && lines.back().empty() && lines.size() > 1))
                lines.back().push_back(c);  // no leading blank on a wrapped line
        } else {
            word.push_back(c);
        }
    }
    flushWord();
    return lines;
}

float HorizontalShare(TextAnchor a)
{
    switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalShare(TextAnchor a)
{
    switch (a) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, Font& font, const TextSettings& settings,
                            const UiRect& rect)
{
    std::vector<Char> chars;
    for (const TextSpan& span : spans)
        for (const char32_t cp : span.text) {
            Glyph g = cp == U'\n' ? Glyph{} : font.GetGlyph(cp, settings.fontSize);
            // A character the font lacks is drawn as U+FFFD but keeps its own code point in the
            // result.
            if (!g.present && cp != U'\n')
                g = font.GetGlyph(U'\uFFFD', settings.fontSize);
            chars.push_back({cp, span.color, g});
        }
    const std::vector<Line> lines = BreakLines(chars, rect.size.x, settings.wrap);

    const float lineHeight = font.LineHeight(settings.fontSize) * settings.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Share of the free height left above the block: a rectangle 100 high with its top at 100 and
    // a block of 60, centred, gives 100 - 40 * 0.5 = 80.
    const float top = rect.Max().y - (rect.size.y - blockHeight) * VerticalShare(settings.alignment);
    TextLayoutResult result;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float width = Width(lines[l]);
        result.lineWidths.push_back(width);
        float penX = rect.min.x + (rect.size.x - width) * HorizontalShare(settings.alignment);
        const float baseline = top - lineHeight * static_cast<float>(l) - font.Ascent(settings.fontSize);
        for (const Char& c : lines[l]) {
            // Glyphs without a picture, such as blanks, add no box but still advance the pen
            // below.
            if (c.glyph.size.x > 0 && c.glyph.size.y > 0) {
                const Vector2 topLeft{penX + c.glyph.bearing.x, baseline - c.glyph.bearing.y};
                result.glyphs.push_back({c.cp, {{topLeft.x, topLeft.y - c.glyph.size.y}, c.glyph.size},
                                         c.glyph.uvMin, c.glyph.uvMax, c.color, static_cast<int>(l)});
            }
            penX += c.glyph.advance;
        }
    }
    return result;
}

} // namespace engine
