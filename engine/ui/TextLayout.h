#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    float fontSize = 32.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width
};

// A character placed in element space (y up): its picture's rectangle and atlas coordinates.
struct PlacedGlyph {
    char32_t codepoint;
    UiRect box;
    Vector2 uvMin;
    Vector2 uvMax;
    std::optional<Color> color;
    int line;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
};

// Lays out spans inside `rect`: lines break at newlines and, when wrapping, before the word that
// would cross the width (a word longer than the width breaks between characters).
TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, Font& font, const TextSettings& settings,
                            const UiRect& rect);

} // namespace engine
