/*
 * Turns bytes into UTF-8, choosing the source encoding by the byte order mark, which is dropped.
 * Bytes without a mark, or after a UTF-8 one, are copied unchecked. UTF-16 is read unit by unit,
 * surrogate pairs are joined, and AppendUtf8 writes each result. Malformed UTF-16 gives
 * replacement characters, not a failure.
 */
#include "engine/storage/TextEncoding.h"

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A pair takes four bytes, so i + 3 must still be inside.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The units D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                TextEncoding::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // After an unpaired high surrogate only its own two bytes are consumed; the next unit is
        // decoded by itself.
        TextEncoding::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacementCharacter : u);
    }
    if (i < bytes.size())  // an odd byte at the end
        TextEncoding::AppendUtf8(out, kReplacementCharacter);
    return out;
}

} // namespace

// Does not check c, so surrogates must be replaced beforehand. For example, 0xE9 takes the
// two-byte branch and becomes C3 A9.
void TextEncoding::AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string TextEncoding::DecodeByByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return FromUtf16(bytes.substr(2), true);
    return std::string(bytes);
}

} // namespace engine
