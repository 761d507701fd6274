#include <gtest/gtest.h>

#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

std::unique_ptr<TrueTypeFont> DejaVu()
{
    const auto file = LocateFont("DejaVu Sans");
    if (!file)
        return nullptr;
    auto font = TrueTypeFont::Load({*file});
    return font ? std::move(*font) : nullptr;
}

TEST(TrueTypeFont, FindsAndLoadsTheDefaultFace)
{
    const auto file = LocateFont("DejaVu Sans");
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(*file));
    auto font = DejaVu();
    ASSERT_TRUE(font);
    EXPECT_GT(font->LineHeight(20), 20.0f);
    EXPECT_GT(font->Ascent(20), 10.0f);
    EXPECT_LT(font->Ascent(20), font->LineHeight(20));
}

TEST(TrueTypeFont, RendersGlyphsOnceIntoTheAtlas)
{
    auto font = DejaVu();
    ASSERT_TRUE(font);
    const Glyph a = font->GetGlyph(U'A', 48);
    ASSERT_TRUE(a.present);
    EXPECT_GT(a.advance, 20.0f);
    EXPECT_GT(a.size.x, 0.0f);
    EXPECT_LT(a.bearing.y, 0.0f);  // the picture starts above the baseline
    const auto version = font->Atlas()->version;
    const Glyph again = font->GetGlyph(U'A', 24);
    EXPECT_EQ(font->Atlas()->version, version);
    EXPECT_NEAR(again.advance, a.advance / 2, 1e-3f);
    EXPECT_EQ(again.uvMin, a.uvMin);

    // The atlas holds the distance field: inside texels of the glyph are past the edge value.
    const FontAtlas& atlas = *font->Atlas();
    int inside = 0;
    for (const auto texel : atlas.texels)
        inside += texel > 128;
    EXPECT_GT(inside, 0);

    const Glyph space = font->GetGlyph(U' ', 48);
    EXPECT_TRUE(space.present);
    EXPECT_EQ(space.size.x, 0.0f);
    EXPECT_GT(space.advance, 0.0f);
}

TEST(TrueTypeFont, ManyGlyphsGrowTheAtlasAndKeepCoordinatesValid)
{
    auto font = DejaVu();
    ASSERT_TRUE(font);
    const Glyph first = font->GetGlyph(U'A', 48);
    for (char32_t cp = 0x100; cp < 0x100 + 600; ++cp)
        font->GetGlyph(cp, 48);
    const Glyph firstAgain = font->GetGlyph(U'A', 48);
    EXPECT_GT(font->Atlas()->height, 512);
    EXPECT_LT(firstAgain.uvMax.y, first.uvMax.y);  // the same texels, now a smaller share of the height
    EXPECT_LE(firstAgain.uvMax.y, 1.0f);
}

TEST(TrueTypeFont, MissingGlyphsAndFiles)
{
    auto font = DejaVu();
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->GetGlyph(U'中', 32).present);  // DejaVu has no CJK
    // Layout draws the replacement character for it instead of nothing.
    const auto layout = LayoutText(PlainText("中"), *font, {}, {{0, 0}, {500, 100}});
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_GT(layout.glyphs[0].box.size.x, 0.0f);
    LogCapture log;
    const auto none = TrueTypeFont::Load({"/nonexistent/font.ttf"});
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST(TrueTypeFont, LaysOutRealText)
{
    auto font = DejaVu();
    ASSERT_TRUE(font);
    TextSettings settings;
    settings.fontSize = 40;
    const auto narrow = LayoutText(PlainText("iiii"), *font, settings, {{0, 0}, {1000, 100}});
    const auto wide = LayoutText(PlainText("WWWW"), *font, settings, {{0, 0}, {1000, 100}});
    EXPECT_LT(narrow.lineWidths[0], wide.lineWidths[0]);
}

} // namespace
} // namespace engine
