#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A run of text in one colour (none: the element's own colour).
struct TextSpan {
    std::u32string text;
    std::optional<Color> color;
};

// Splits text with colour tags <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> (nestable) into
// spans. A tag without its partner, or with a colour that does not read, stays as plain text.
std::vector<TextSpan> ParseRichText(std::string_view text);

// The text as plain spans of one colour, for elements with rich text off.
std::vector<TextSpan> PlainText(std::string_view text);

} // namespace engine
