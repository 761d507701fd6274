/*
 * Converts between UTF-8 bytes and code points and locates the first malformed byte sequence.
 * DecodeUtf8 and FindInvalidUtf8 share DecodeOne, so they agree on what is valid: one substitutes
 * a replacement character, the other stops and reports the offset. EncodeUtf8 applies the same
 * limits to code points.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one sequence at `i`; returns the code point and moves `i` past it, or returns nothing
// (and moves one byte) when the bytes there are not valid UTF-8.
bool DecodeOne(std::string_view text, std::size_t& i, char32_t& out)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Skipping only the lead byte lets decoding resume at the next character: E2 82 41
            // yields two replacements and then "A".
            ++i;
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by length. It rejects overlong forms:
    // C0 80 decodes to 0, below 0x80. Surrogates and values above 0x10FFFF fail as well.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    out = cp;
    i += static_cast<std::size_t>(length);
    return true;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // Enough for any input, because each DecodeOne call consumes at least one byte and adds one
    // code point.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        out.push_back(DecodeOne(text, i, cp) ? cp : kReplacement);
    }
    return out;
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // Remembered because DecodeOne moves i even when it fails.
        const std::size_t at = i;
        char32_t cp = 0;
        if (!DecodeOne(text, i, cp))
            return at;
    }
    return std::nullopt;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacement;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // The lead byte carries the top 4 bits and two bytes carry 6 each: U+20AC becomes E2
            // 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace engine
