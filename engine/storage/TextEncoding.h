#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text files as the game reads them: UTF-8, unless a byte-order mark says UTF-16.
class TextEncoding {
public:
    // The text of a file's bytes as UTF-8: a UTF-8 mark is dropped, UTF-16 (LE or BE, by its
    // mark) is converted; without a mark the bytes are taken as UTF-8 unchanged. Broken UTF-16
    // becomes U+FFFD.
    static std::string DecodeByByteOrderMark(std::string_view bytes);
    // Appends the UTF-8 form of a code point.
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

} // namespace engine
