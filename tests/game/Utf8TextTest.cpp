#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "game/refdata/Utf8Text.h"

namespace game {
namespace {

TEST(Utf8Trim, RemovesEveryUnicodeWhiteSpaceAndNothingElse)
{
    const std::vector<std::string> spaces = {"\t", "\n", "\v", "\f", "\r", " ", "\u0085", "\u00A0", "\u1680",
                                             "\u2000", "\u2005", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F",
                                             "\u3000"};
    for (const std::string& space : spaces) {
        SCOPED_TRACE(testing::PrintToString(space));
        EXPECT_EQ(Utf8Text::Trim(space + "刀" + space + space), "刀");
        EXPECT_EQ(Utf8Text::Trim(space), "");
    }
    // Look-alikes that are not white space: zero-width space, word joiner, Mongolian vowel
    // separator, byte-order mark, and a character whose last byte looks like U+0085's.
    const std::vector<std::string> kept = {"\u200B", "\u2060", "\u180E", "\uFEFF", "\u0145"};
    for (const std::string& other : kept) {
        SCOPED_TRACE(testing::PrintToString(other));
        EXPECT_EQ(Utf8Text::Trim(" " + other + " "), other);
    }
    EXPECT_EQ(Utf8Text::Trim("a b"), "a b");
}

struct Utf8Case {
    std::string text;
    std::optional<std::size_t> invalidAt;
};

TEST(Utf8Validation, FindsTheFirstBadByte)
{
    const std::vector<Utf8Case> cases = {
        {"", std::nullopt},
        {"plain", std::nullopt},
        {"刀\u00A0\U0001F600", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"ab\x80", 2},               // lone continuation byte
        {"\xC1\xBF", 0},             // overlong two-byte form
        {"\xE0\x9F\xBF", 0},         // overlong three-byte form
        {"\xED\xBF\xBF", 0},         // surrogate
        {"\xF4\x90\x80\x80", 0},     // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},     // no such lead byte
        {"x\xE5\x88", 1},            // cut short at the end
        {"x\xE5\x88y", 1},           // cut short before an ASCII byte
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(engine::FindInvalidUtf8(c.text), c.invalidAt);
    }
}

TEST(Utf8Validation, SkipsOnlyALeadingByteOrderMark)
{
    EXPECT_EQ(Utf8Text::SkipByteOrderMark("\xEF\xBB\xBFId"), "Id");
    EXPECT_EQ(Utf8Text::SkipByteOrderMark("Id\xEF\xBB\xBF"), "Id\xEF\xBB\xBF");
    EXPECT_EQ(Utf8Text::SkipByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

} // namespace
} // namespace game
