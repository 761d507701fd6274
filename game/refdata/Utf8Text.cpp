/*
 * Recognises white space from its UTF-8 bytes, without decoding code points or allocating. Trim
 * removes one character at a time, asking WhiteSpaceAt about the front and WhiteSpaceBefore about
 * the back. WhiteSpaceBefore tests its multi-byte candidates with WhiteSpaceAt, so both ends
 * follow one definition. The views returned point into the caller's text, which must outlive them.
 */
#include "game/refdata/Utf8Text.h"

namespace game {
namespace {

// The three-byte white-space characters, without their lead byte's check: E1 9A 80 (U+1680),
// E2 80 80..8A (U+2000..U+200A), E2 80 A8/A9 (U+2028/9), E2 80 AF (U+202F), E2 81 9F (U+205F),
// E3 80 80 (U+3000).
bool IsThreeByteSpace(unsigned char b0, unsigned char b1, unsigned char b2)
{
    switch (b0) {
    case 0xE1:
        return b1 == 0x9A && b2 == 0x80;
    case 0xE2:
        if (b1 == 0x80)
            return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF;
        return b1 == 0x81 && b2 == 0x9F;
    case 0xE3:
        return b1 == 0x80 && b2 == 0x80;
    default:
        return false;
    }
}

bool IsAsciiSpace(unsigned char byte) { return byte == ' ' || (byte >= 0x09 && byte <= 0x0D); }

} // namespace

std::string_view Utf8Text::SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    return text;
}

std::size_t Utf8Text::WhiteSpaceAt(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80)
        return IsAsciiSpace(b0) ? 1 : 0;
    // A text cut off after its lead byte fails the size check and gives 0, so text[1] is never
    // read past the end.
    if (b0 == 0xC2 && text.size() >= 2) {
        const auto b1 = static_cast<unsigned char>(text[1]);
        return b1 == 0x85 || b1 == 0xA0 ? 2 : 0;
    }
    if (text.size() >= 3 &&
        IsThreeByteSpace(b0, static_cast<unsigned char>(text[1]), static_cast<unsigned char>(text[2])))
        return 3;
    return 0;
}

std::size_t Utf8Text::WhiteSpaceBefore(std::string_view text)
{
    const std::size_t size = text.size();
    if (size == 0)
        return 0;
    const auto last = static_cast<unsigned char>(text[size - 1]);
    if (last < 0x80)
        return IsAsciiSpace(last) ? 1 : 0;
    // The last byte does not tell how long its character is, so both lengths are tried. The result
    // must equal the length tried: for a blank followed by a stray 0x85, WhiteSpaceAt gives 1, not
    // 2, and nothing is trimmed.
    if (size >= 2 && WhiteSpaceAt(text.substr(size - 2)) == 2)
        return 2;
    if (size >= 3 && WhiteSpaceAt(text.substr(size - 3)) == 3)
        return 3;
    return 0;
}

std::string_view Utf8Text::Trim(std::string_view text)
{
    // An empty view gives 0, so a text of blanks alone ends both loops as an empty view.
    while (const std::size_t n = WhiteSpaceAt(text))
        text.remove_prefix(n);
    while (const std::size_t n = WhiteSpaceBefore(text))
        text.remove_suffix(n);
    return text;
}

} // namespace game
