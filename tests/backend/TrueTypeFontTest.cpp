/*
 * Exercises a TrueType font loaded from DejaVu Sans: glyphs rendered into an atlas, the atlas
 * growing, and glyphs saved to bytes and restored into another font. GetGlyph fills the atlas on
 * demand, SaveGlyphs turns that state into checksummed bytes, and RestoreGlyphs takes them only
 * into a font of the same face that has rendered nothing yet. The refusal cases edit a valid save
 * at fixed offsets, so those offsets must follow the saved layout. LocateFont has to find both the
 * regular and the bold face for the tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

// Loads the face anew on each call, so the fonts within one test are separate objects. Null means
// the file was not found or did not load, and callers assert on that before use.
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
    // One picture serves both sizes: asking for 24 after 48 halves the advance but must neither
    // render nor change the atlas version.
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

    // A blank counts as present with an empty picture, because layout still needs its advance.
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
    // Requests U+0100 to U+0357, enough pictures to push the atlas past 512 rows.
    for (char32_t cp = 0x100; cp < 0x100 + 600; ++cp)
        font->GetGlyph(cp, 48);
    // Texture coordinates are fractions of the atlas height, so a Glyph fetched before growth is
    // stale afterwards and has to be fetched again. A picture ending at row 64 has uvMax.y 64/512
    // = 0.125, but 64/1024 = 0.0625 once the height has doubled.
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
    // The character is three bytes in UTF-8 but one code point, hence one glyph.
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_GT(layout.glyphs[0].box.size.x, 0.0f);
    // The capture has to exist before the load, or the error would go unrecorded.
    LogCapture log;
    const auto none = TrueTypeFont::Load({"/nonexistent/font.ttf"});
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

// Compares floats exactly: restored metrics and coordinates must be the saved values, not merely
// close ones.
void ExpectSameGlyph(const Glyph& a, const Glyph& b)
{
    EXPECT_EQ(a.present, b.present);
    EXPECT_EQ(a.advance, b.advance);
    EXPECT_EQ(a.bearing, b.bearing);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.uvMin, b.uvMin);
    EXPECT_EQ(a.uvMax, b.uvMax);
}

constexpr std::u32string_view kSomeText = U"Cut the soap, 123! 中";  // a blank and a missing glyph too

// Restored glyphs are the rendered ones, and rendering goes on where the saving font left off:
// the atlas ends up as if nothing had been saved.
TEST(TrueTypeFontGlyphs, RestoredGlyphsAreTheRenderedOnes)
{
    auto rendered = DejaVu();
    auto restored = DejaVu();
    ASSERT_TRUE(rendered && restored);
    for (const char32_t c : kSomeText)
        rendered->GetGlyph(c, 48);
    ASSERT_TRUE(restored->RestoreGlyphs(rendered->SaveGlyphs()));
    EXPECT_EQ(restored->GlyphCount(), rendered->GlyphCount());
    // Taken after the restore, so that only rendering from here on would change it.
    const auto version = restored->Atlas()->version;
    for (const char32_t c : kSomeText)
        ExpectSameGlyph(restored->GetGlyph(c, 32), rendered->GetGlyph(c, 32));
    EXPECT_EQ(restored->Atlas()->version, version);  // nothing was rendered again
    // Q is not in kSomeText, so both fonts render it now. Equal coordinates show that the restored
    // font also knows where the next free place in the atlas is.
    ExpectSameGlyph(restored->GetGlyph(U'Q', 48), rendered->GetGlyph(U'Q', 48));
    EXPECT_EQ(restored->Atlas()->height, rendered->Atlas()->height);
    EXPECT_TRUE(restored->Atlas()->texels == rendered->Atlas()->texels);
}

TEST(TrueTypeFontGlyphs, AGrownAtlasIsRestoredWhole)
{
    auto rendered = DejaVu();
    auto restored = DejaVu();
    ASSERT_TRUE(rendered && restored);
    for (char32_t cp = 0x100; cp < 0x100 + 600; ++cp)
        rendered->GetGlyph(cp, 48);
    // Without growth the rest would only repeat the small-atlas case, so stop here.
    ASSERT_GT(rendered->Atlas()->height, 512);
    ASSERT_TRUE(restored->RestoreGlyphs(rendered->SaveGlyphs()));
    EXPECT_EQ(restored->Atlas()->height, rendered->Atlas()->height);
    ExpectSameGlyph(restored->GetGlyph(0x100, 48), rendered->GetGlyph(0x100, 48));
    EXPECT_TRUE(restored->Atlas()->texels == rendered->Atlas()->texels);
}

// Fields of the saved form that a forged file would change: the first glyph's record starts after
// the tag, the font's hash, four atlas fields and the count.
constexpr std::size_t kFirstGlyph = 8 + 8 + 4 * 4 + 4;
// The first record starts at 8 + 8 + 16 + 4 = 36, and its x follows five four-byte fields, at byte
// 56.
constexpr std::size_t kFirstGlyphX = kFirstGlyph + 5 * 4;

// Writes the value in little-endian order, matching the saved form: 8192 (0x2000) becomes 00 20 00
// 00. Four bytes must exist from the given offset on.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A forger recomputes the checksum (FNV-1a over all before it).
void Reseal(std::vector<std::uint8_t>& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    // The last eight bytes hold the hash and are not hashed themselves. The sum i + 8 avoids the
    // unsigned wrap of size() - 8 on a short vector; the store below still needs at least eight
    // bytes, so a case that empties the vector must not be marked forged.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
}

using Bytes = std::vector<std::uint8_t>;

// One way to spoil a valid save. Unforged cases can be caught by length or checksum; forged ones
// carry a matching checksum, so the check of the changed field itself has to refuse them.
struct RefusedGlyphsCase {
    const char* name;
    // Edits the bytes in place; a plain function pointer, so the lambdas below cannot capture.
    void (*spoil)(Bytes&);
    bool forged;  // with the checksum made to fit
};

class RefusedGlyphs : public ::testing::TestWithParam<RefusedGlyphsCase> {};

// Whatever is wrong with the bytes, the font takes none of them and renders as if fresh.
TEST_P(RefusedGlyphs, LeaveTheFontAsItWas)
{
    auto saving = DejaVu();
    auto taking = DejaVu();
    auto fresh = DejaVu();
    ASSERT_TRUE(saving && taking && fresh);
    // Two glyphs are needed because the CodepointTwice case copies the first record's code point
    // over the second's, 36 bytes further on.
    saving->GetGlyph(U'A', 48);
    saving->GetGlyph(U'B', 48);
    Bytes bytes = saving->SaveGlyphs();
    Bytes resealed = bytes;
    Reseal(resealed);
    ASSERT_EQ(resealed, bytes);  // so a forged case is refused for what it changed
    GetParam().spoil(bytes);
    if (GetParam().forged)
        Reseal(bytes);
    EXPECT_FALSE(taking->RestoreGlyphs(bytes));
    // A refusal must leave no partial state: no glyphs counted, and Z lands in the same place with
    // the same texels as in a font that was never offered anything.
    EXPECT_EQ(taking->GlyphCount(), 0u);
    ExpectSameGlyph(taking->GetGlyph(U'Z', 48), fresh->GetGlyph(U'Z', 48));
    EXPECT_TRUE(taking->Atlas()->texels == fresh->Atlas()->texels);
}

// The offsets follow the layout above: byte 7 ends the tag, byte 8 starts the font hash, byte 16
// is the first atlas field, and kFirstGlyph - 4 = 32 is the count. A change to the saved layout
// means changing these too, or a case may be refused for another reason than its name says.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGlyphs,
    ::testing::Values(
        RefusedGlyphsCase{"Empty", [](Bytes& b) { b.clear(); }, false},
        RefusedGlyphsCase{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }, false},
        RefusedGlyphsCase{"LastByteMissing", [](Bytes& b) { b.pop_back(); }, false},
        RefusedGlyphsCase{"ByteAppended", [](Bytes& b) { b.push_back(0); }, false},
        RefusedGlyphsCase{"TexelFlipped", [](Bytes& b) { b[b.size() - 100] ^= 1; }, false},
        RefusedGlyphsCase{"ChecksumFlipped", [](Bytes& b) { b.back() ^= 1; }, false},
        RefusedGlyphsCase{"OtherVersion", [](Bytes& b) { b[7] = '0'; }, true},
        RefusedGlyphsCase{"OtherFontFiles", [](Bytes& b) { b[8] ^= 1; }, true},
        RefusedGlyphsCase{"GlyphOutsideTheAtlas", [](Bytes& b) { PutU32(b, kFirstGlyphX, 1020); }, true},
        RefusedGlyphsCase{"HugeCount", [](Bytes& b) { PutU32(b, kFirstGlyph - 4, 0xFFFFFFFF); }, true},
        RefusedGlyphsCase{"CodepointTwice",
                          [](Bytes& b) { std::copy_n(b.begin() + kFirstGlyph, 4, b.begin() + kFirstGlyph + 36); },
                          true},
        RefusedGlyphsCase{"AtlasTooTall", [](Bytes& b) { PutU32(b, 16, 8192); }, true}),
    testing_support::CaseName<RefusedGlyphsCase>);

TEST(TrueTypeFontGlyphs, OnlyAFontThatRenderedNothingTakesThem)
{
    // The bytes are valid and from the same face; the refusal comes only from busy having rendered
    // B already. Its count stays 1, so A was not added.
    auto saving = DejaVu();
    auto busy = DejaVu();
    ASSERT_TRUE(saving && busy);
    saving->GetGlyph(U'A', 48);
    busy->GetGlyph(U'B', 48);
    EXPECT_FALSE(busy->RestoreGlyphs(saving->SaveGlyphs()));
    EXPECT_EQ(busy->GlyphCount(), 1u);
}

TEST(TrueTypeFontGlyphs, AnotherFacesGlyphsAreRefused)
{
    const auto boldFile = LocateFont("DejaVu Sans:bold");
    ASSERT_TRUE(boldFile);
    auto bold = TrueTypeFont::Load({*boldFile});
    auto regular = DejaVu();
    ASSERT_TRUE(bold && regular);
    // If the lookup fell back to the regular file for bold, the hashes would agree and the test
    // would prove nothing.
    ASSERT_NE(*boldFile, *LocateFont("DejaVu Sans"));
    regular->GetGlyph(U'A', 48);
    EXPECT_FALSE((*bold)->RestoreGlyphs(regular->SaveGlyphs()));
}

TEST(TrueTypeFont, LaysOutRealText)
{
    auto font = DejaVu();
    ASSERT_TRUE(font);
    TextSettings settings;
    settings.fontSize = 40;
    // Even at a full em each, four letters at size 40 need about 160 of the 1000 units, so nothing
    // wraps and the first line holds the whole word.
    const auto narrow = LayoutText(PlainText("iiii"), *font, settings, {{0, 0}, {1000, 100}});
    const auto wide = LayoutText(PlainText("WWWW"), *font, settings, {{0, 0}, {1000, 100}});
    EXPECT_LT(narrow.lineWidths[0], wide.lineWidths[0]);
}

} // namespace
} // namespace engine
