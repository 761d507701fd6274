#pragma once

#include <cstddef>
#include <string_view>

namespace game {

// Byte-level helpers for the UTF-8 text of reference tables (validity: engine::FindInvalidUtf8).
class Utf8Text {
public:
    // The text without a leading byte-order mark.
    static std::string_view SkipByteOrderMark(std::string_view text);

    // The text without Unicode white space (tab, line feed, vertical tab, form feed, carriage
    // return, blank, U+0085, U+00A0 and the space and separator characters) at both ends.
    static std::string_view Trim(std::string_view text);

    // The length in bytes of the white-space character at the start of `text`, or 0.
    static std::size_t WhiteSpaceAt(std::string_view text);
    // The length in bytes of the white-space character that ends `text`, or 0.
    static std::size_t WhiteSpaceBefore(std::string_view text);
};

} // namespace game
