/*
 * Parses hex text into a Color, two digits to a channel, and gives nothing at the first bad digit.
 */
#include "engine/core/Color.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    // Both lengths are even, which keeps text[i + 1] below in range.
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto hi = HexDigit(text[i]);
        const auto lo = HexDigit(text[i + 1]);
        if (!hi || !lo)
            return std::nullopt;
        // "8F" gives 8 * 16 + 15 = 143.
        bytes[i / 2] = static_cast<std::uint8_t>(*hi * 16 + *lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace engine
