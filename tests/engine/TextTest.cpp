/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding, colour tags split into spans, then
 * line breaking and alignment. ParseRichText or PlainText produces the spans that LayoutText
 * takes. Layout is measured with BoxFont, whose simple metrics let the expected widths and
 * positions be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

struct SpanExpect {
    std::string text;
    // Empty for text outside any valid colour tag, which is different from a span explicitly
    // coloured white or black.
    std::optional<Color> color;
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<SpanExpect> spans;
};

const Color kRed{1, 0, 0, 1};
// The last two hex digits are alpha: 0x80 is 128 of 255, about 0.5.
const Color kGreenHalf = *Color::FromHex("#00FF0080");

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, Spans)
{
    const auto spans = ParseRichText(GetParam().input);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(spans.size(), GetParam().spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(EncodeUtf8(spans[i].text), GetParam().spans[i].text) << i;
        EXPECT_EQ(spans[i].color, GetParam().spans[i].color) << i;
    }
}

// Only a valid opening tag with its own closing tag is removed; anything else stays as visible
// text and joins the text around it, so "a</color>b" is one span. A closing tag pairs with the
// nearest open one, which leaves the outer tag of oneOfTwoUnmatched as text. After a nested tag
// closes, the outer colour returns, as "c" shows.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        RichCase{"plain", "gold 120", {{"gold 120", std::nullopt}}},
        RichCase{"coloured", "x <color=#FF0000>red</color> y", {{"x ", std::nullopt}, {"red", kRed}, {" y", std::nullopt}}},
        RichCase{"alpha", "<color=#00FF0080>g</color>", {{"g", kGreenHalf}}},
        RichCase{"nested", "<color=#FF0000>a<color=#00FF0080>b</color>c</color>",
                 {{"a", kRed}, {"b", kGreenHalf}, {"c", kRed}}},
        RichCase{"unclosed", "<color=#FF0000>open", {{"<color=#FF0000>open", std::nullopt}}},
        RichCase{"strayClose", "a</color>b", {{"a</color>b", std::nullopt}}},
        RichCase{"badColour", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        RichCase{"namedColourNotSupported", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        RichCase{"oneOfTwoUnmatched", "<color=#FF0000><color=#FF0000>x</color>",
                 {{"<color=#FF0000>", std::nullopt}, {"x", kRed}}},
        RichCase{"noGreaterThan", "<color=#FF0000 x", {{"<color=#FF0000 x", std::nullopt}}},
        RichCase{"utf8Inside", "<color=#FF0000>中文 ü</color>", {{"中文 ü", kRed}}},
        RichCase{"empty", "", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Utf8, DecodesMultiByteAndReplacesBadBytes)
{
    EXPECT_EQ(DecodeUtf8("aü中😀"), (std::u32string{U'a', U'ü', U'中', U'😀'}));
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), (std::u32string{U'a', U'\uFFFD', U'b'}));
    // Two bytes of a three-byte character give two replacement characters, one for each byte.
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // cut short
    EXPECT_TRUE(IsValidUtf8("签到 ok"));
    // In order: an overlong form of zero, a surrogate, a value above U+10FFFF, a continuation byte
    // on its own, and a character cut short.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE4\xB8"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aü中😀")), "aü中😀");
}

// BoxFont measures: every character advances half the font size (10 units at size 20).
struct WrapCase {
    const char* name;
    std::string text;
    float width;
    bool wrap;
    std::vector<float> lineWidths;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, LineWidths)
{
    BoxFont font;
    TextSettings settings;
    settings.fontSize = 20;
    settings.wrap = GetParam().wrap;
    const auto result = LayoutText(PlainText(GetParam().text), font, settings, {{0, 0}, {GetParam().width, 500}});
    EXPECT_EQ(result.lineWidths, GetParam().lineWidths);
}

// At 10 units a character, "abc def" is 70 wide. With a width of 50 it breaks at the space, which
// counts towards neither line: 30 and 30. A line of exactly the full width is not broken, and a
// word too long for a line is split wherever it fills up: 8 characters at width 30 give 30, 30,
// 20. Empty text still makes one line, of width 0.
INSTANTIATE_TEST_SUITE_P(
    Widths, Wrapping,
    ::testing::Values(WrapCase{"fits", "abc def", 100, true, {70}},
                      WrapCase{"breaksAtSpace", "abc def", 50, true, {30, 30}},
                      WrapCase{"exactFit", "abcde", 50, true, {50}},
                      WrapCase{"longWordBreaks", "abcdefgh", 30, true, {30, 30, 20}},
                      WrapCase{"newline", "ab\ncd", 500, true, {20, 20}},
                      WrapCase{"noWrapOverflows", "abc def", 50, false, {70}},
                      WrapCase{"multiByteCountsOnce", "中文中文", 20, true, {20, 20}},
                      WrapCase{"empty", "", 50, true, {0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TextAlignment, CentreAndRightShiftLines)
{
    BoxFont font;
    TextSettings settings;
    settings.fontSize = 20;
    const UiRect rect{{0, 0}, {100, 100}};
    // "abc" is 30 wide in a rect of 100, so its line starts at 0, at (100 - 30) / 2 = 35 or at 100
    // - 30 = 70.
    for (const auto& [anchor, x] : std::vector<std::pair<TextAnchor, float>>{
             {TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 35}, {TextAnchor::LowerRight, 70}}) {
        settings.alignment = anchor;
        const auto layout = LayoutText(PlainText("abc"), font, settings, rect);
        ASSERT_EQ(layout.glyphs.size(), 3u);
        EXPECT_NEAR(layout.glyphs[0].box.min.x, x + 1, 1e-3f);  // bearing 0.05 * 20
    }
    settings.alignment = TextAnchor::UpperLeft;
    const float topLine = LayoutText(PlainText("a"), font, settings, rect).glyphs[0].box.Max().y;
    settings.alignment = TextAnchor::LowerLeft;
    const float bottomLine = LayoutText(PlainText("a"), font, settings, rect).glyphs[0].box.Max().y;
    // The upper line has the larger y, so y grows upwards. From top to bottom the line moves by
    // the rect's height less its own, 100 - 24 = 76.
    EXPECT_NEAR(topLine - bottomLine, 100 - 24, 1e-3f);  // one line of height 1.2 * 20
}

TEST(TextLayoutColours, GlyphsKeepTheirSpanColour)
{
    BoxFont font;
    const auto layout = LayoutText(ParseRichText("a<color=#FF0000>b</color> c"), font, {}, {{0, 0}, {1000, 100}});
    // Four characters give three glyphs, so glyph indices do not match character indices:
    // glyphs[2] is "c".
    ASSERT_EQ(layout.glyphs.size(), 3u);  // the blank has no picture
    // Uncoloured text keeps an empty colour through layout; no default is filled in here.
    EXPECT_FALSE(layout.glyphs[0].color);
    EXPECT_EQ(layout.glyphs[1].color, kRed);
    EXPECT_FALSE(layout.glyphs[2].color);
}

} // namespace
} // namespace engine
