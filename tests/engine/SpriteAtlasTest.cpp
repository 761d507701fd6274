/*
 * Builds atlas descriptions as JSON values in memory and checks how SpriteAtlas::FromFields reads
 * them. Faults are handled on two levels: a bad sprite entry is dropped with one error line while
 * the atlas still loads, but a bad size or sprite table fails the whole atlas. The table-driven
 * tests cover both levels, and the others check texture coordinates, borders and name order on
 * valid input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::PrintTo;

JsonValue Numbers(std::initializer_list<JsonValue> items) { return JsonValue::MakeArray(items); }

// The fields of an atlas of 64 x 32 pixels with one sprite entry.
JsonValue AtlasWith(const std::string& name, JsonValue rect)
{
    JsonValue fields = JsonValue::MakeObject();
    fields["size"] = Numbers({64, 32});
    // Indexing creates the missing "sprites" object and the entry inside it, so nothing has to be
    // set up first.
    fields["sprites"][name] = std::move(rect);
    return fields;
}

struct EntryCase {
    const char* name;
    JsonValue rect;
    bool kept;
};

class SpriteAtlasEntries : public ::testing::TestWithParam<EntryCase> {};

// The atlas must load in every case, even with its only sprite rejected; kept decides both whether
// Find succeeds and whether an error line is expected.
TEST_P(SpriteAtlasEntries, AreKeptOnlyWhenInsideTheImage)
{
    const EntryCase& c = GetParam();
    LogCapture log;
    const auto atlas = SpriteAtlas::FromFields(AtlasWith("s", c.rect), "Atlas/t");
    ASSERT_TRUE(atlas.Ok()) << atlas.Error();
    EXPECT_EQ(atlas->Find("s") != nullptr, c.kept);
    EXPECT_EQ(log.Count(LogLevel::Error), c.kept ? 0 : 1);
}

// Entries are x, y, width, height, optionally followed by four border widths. Touching the edge is
// allowed: Corner ends at 63 + 1 = 64 and 31 + 1 = 32, while PastTheRightEdge ends at 60 + 8 = 68.
// Opposite borders may fill the sprite but not exceed it: 16 + 16 = 32 is kept, 20 + 20 = 40 on a
// width of 32 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteAtlasEntries,
    ::testing::Values(EntryCase{"WholeImage", Numbers({0, 0, 64, 32}), true},
                      EntryCase{"Corner", Numbers({63, 31, 1, 1}), true},
                      EntryCase{"PastTheRightEdge", Numbers({60, 0, 8, 8}), false},
                      EntryCase{"PastTheBottom", Numbers({0, 30, 8, 8}), false},
                      EntryCase{"NegativeCorner", Numbers({-1, 0, 8, 8}), false},
                      EntryCase{"ZeroWidth", Numbers({0, 0, 0, 8}), false},
                      EntryCase{"Fractional", Numbers({0.5, 0, 8, 8}), false},
                      EntryCase{"ThreeNumbers", Numbers({0, 0, 8}), false},
                      EntryCase{"Text", JsonValue("0 0 8 8"), false},
                      EntryCase{"HugeNumbers", Numbers({0, 0, 1e12, 1e12}), false},
                      EntryCase{"WithABorder", Numbers({0, 0, 32, 16, 4, 3, 5, 6}), true},
                      EntryCase{"BorderFillingTheSprite", Numbers({0, 0, 32, 16, 16, 8, 16, 8}), true},
                      EntryCase{"BorderWiderThanTheSprite", Numbers({0, 0, 32, 16, 20, 0, 20, 0}), false},
                      EntryCase{"BorderTallerThanTheSprite", Numbers({0, 0, 32, 16, 0, 10, 0, 10}), false},
                      EntryCase{"SixNumbers", Numbers({0, 0, 32, 16, 4, 4}), false}),
    testing_support::CaseName<EntryCase>);

TEST(SpriteAtlas, SpriteKnowsItsTexturePixelsAndUv)
{
    const auto atlas = SpriteAtlas::FromFields(AtlasWith("coin", Numbers({32, 8, 16, 16})), "Atlas/ui");
    ASSERT_TRUE(atlas.Ok());
    const SpritePtr coin = atlas->Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->texture, "Atlas/ui");
    EXPECT_EQ(coin->NativeSize(), Vector2(16, 16));
    // Pixels are divided by the 64 x 32 image: the near corner is 32/64 and 8/32, the far one (32
    // + 16)/64 and (8 + 16)/32.
    EXPECT_EQ(coin->UvAt({0, 0}), Vector2(0.5f, 0.25f));
    EXPECT_EQ(coin->UvAt({1, 1}), Vector2(0.75f, 0.75f));
    // Repeated lookups give the same sprite object, and names are case-sensitive.
    EXPECT_EQ(atlas->Find("coin"), coin);
    EXPECT_EQ(atlas->Find("Coin"), nullptr);
}

// Four different widths are used so that any two sides swapped would show. An entry of only four
// numbers gets no border.
TEST(SpriteAtlas, BorderIsReadLeftTopRightBottom)
{
    const auto atlas = SpriteAtlas::FromFields(AtlasWith("s", Numbers({0, 0, 32, 16, 4, 3, 5, 6})), "Atlas/t");
    ASSERT_TRUE(atlas.Ok());
    const SpriteBorder b = atlas->Find("s")->border;
    EXPECT_EQ((std::vector<float>{b.left, b.top, b.right, b.bottom}), (std::vector<float>{4, 3, 5, 6}));
    const auto plain = SpriteAtlas::FromFields(AtlasWith("s", Numbers({0, 0, 32, 16})), "Atlas/t");
    EXPECT_FALSE(plain->Find("s")->border.Any());
}

// "b" is added before "a", so a container that sorts its keys would fail this test.
TEST(SpriteAtlas, NamesKeepTheOrderOfTheDescription)
{
    JsonValue fields = AtlasWith("b", Numbers({0, 0, 1, 1}));
    fields["sprites"]["a"] = Numbers({1, 0, 1, 1});
    fields["sprites"]["c"] = Numbers({2, 0, 1, 1});
    const auto atlas = SpriteAtlas::FromFields(fields, "Atlas/t");
    ASSERT_TRUE(atlas.Ok());
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"b", "a", "c"}));
}

struct FaultCase {
    const char* name;
    JsonValue size;
    JsonValue sprites;
};

class SpriteAtlasFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SpriteAtlasFaults, FailWithASentence)
{
    const FaultCase& c = GetParam();
    JsonValue fields = JsonValue::MakeObject();
    // A null value in the case means the field is left out altogether, not written as null.
    if (!c.size.IsNull())
        fields["size"] = c.size;
    if (!c.sprites.IsNull())
        fields["sprites"] = c.sprites;
    const auto atlas = SpriteAtlas::FromFields(fields, "Atlas/t");
    ASSERT_FALSE(atlas.Ok());
    // The message must name the atlas, so that a log line can be traced to its description.
    EXPECT_NE(atlas.Error().find("Atlas/t"), std::string::npos) << atlas.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteAtlasFaults,
    ::testing::Values(FaultCase{"NoSize", JsonValue(), JsonValue::MakeObject()},
                      FaultCase{"ZeroSize", Numbers({0, 32}), JsonValue::MakeObject()},
                      FaultCase{"NoSprites", Numbers({64, 32}), JsonValue()},
                      FaultCase{"SpritesAsList", Numbers({64, 32}), JsonValue::MakeArray()}),
    testing_support::CaseName<FaultCase>);

} // namespace
} // namespace engine
