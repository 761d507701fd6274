/*
 * Builds UI elements on a canvas and checks the geometry made from them. Each test adds graphics
 * through the fixture, has the world turned into a draw list of vertices and batches, and compares
 * corners, texture coordinates, colours and batch breaks. Positions go in as canvas units with y
 * up and come out as screen pixels with y down, two units to a pixel. The last test asks for the
 * drawn screen rectangles instead of a draw list.
 */
#include "UiFixture.h"

#include <set>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using testing::UiFixture;

// Makes a new Sprite on each call, so elements can share a batch only through the texture name and
// not through a common sprite object.
SpritePtr SpriteIn(const char* texture)
{
    return std::make_shared<Sprite>(Sprite{"s", texture, {0, 0}, {32, 32}, {64, 64}, {}});
}

TEST_F(UiFixture, ElementsSharingATextureMakeOneBatch)
{
    for (int i = 0; i < 50; ++i)
        Element("icon", {20.0f * i, 100}, {16, 16}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/ui"));
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Batches().size(), 1u);
    // Each image is a quad of two triangles: 6 indices and 4 vertices, so 50 of them give 300 and
    // 200.
    EXPECT_EQ(list.Batches()[0].indexCount, 50u * 6u);
    EXPECT_EQ(list.Vertices().size(), 200u);
}

TEST_F(UiFixture, TextureChangesStartNewRunsInDrawOrder)
{
    Element("a", {0, 0}, {1, 1}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/ui"));
    Element("b", {0, 0}, {1, 1}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/icons"));
    // Follows b with the same texture and joins its run, so the four elements give three batches.
    Element("c", {0, 0}, {1, 1}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/icons"));
    Element("d", {0, 0}, {1, 1}).AddComponent<Image>();  // plain colour
    UiDrawList list;
    BuildUiDrawList(world, list);
    std::vector<std::string> textures;
    for (const auto& batch : list.Batches())
        textures.push_back(batch.texture);
    EXPECT_EQ(textures, (std::vector<std::string>{"Atlas/ui", "Atlas/icons", ""}));
}

TEST_F(UiFixture, QuadCornersLandOnScreenPixels)
{
    // The position is the centre, so the top-left corner is at canvas (150, 1820). Halved, and
    // with y counted down from the canvas top at 1920, that is pixel (75, 50).
    Element("box", {200, 1720}, {100, 200}).AddComponent<Image>();  // canvas units, half a pixel each
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // A quad's vertices go round from the top-left corner, which makes index 2 the corner opposite
    // to it.
    const Vector2 topLeft = list.Vertices()[0].position;
    const Vector2 bottomRight = list.Vertices()[2].position;
    EXPECT_NEAR(topLeft.x, 75, 1e-3f);
    EXPECT_NEAR(topLeft.y, 50, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 125, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 150, 1e-3f);
}

// A 40 x 20 sprite at (8, 4) of a 64 x 64 texture with a 10-pixel border left and right, 5 top
// and bottom.
SpritePtr SlicedSprite()
{
    return std::make_shared<Sprite>(Sprite{"panel", "Atlas/panel", {8, 4}, {40, 20}, {64, 64}, {10, 5, 10, 5}});
}

struct SliceCase {
    const char* name;
    Vector2 size;                // the element, in canvas units (half a screen pixel each)
    std::size_t quads;
    // For an element 200 wide from pixel 50, the right edge is at 150 and the 5-pixel borders put
    // the inner edges at 55 and 145.
    std::vector<float> columns;  // the quads' edges on screen, left to right
    std::vector<float> rows;     // and top to bottom
};

class SlicedImages : public UiFixture, public ::testing::WithParamInterface<SliceCase> {};

// Collects the distinct positions along one axis in rising order. Neighbouring quads share their
// edges, so nine quads leave four values. The set compares floats exactly, so quads that did not
// quite meet would show up as an extra edge.
std::vector<float> Edges(const UiDrawList& list, float Vector2::*axis)
{
    std::set<float> edges;
    for (const UiVertex& v : list.Vertices())
        edges.insert(v.position.*axis);
    return {edges.begin(), edges.end()};
}

TEST_P(SlicedImages, KeepTheBorderAndStretchTheMiddle)
{
    const SliceCase& c = GetParam();
    // Its top-left corner at canvas (100, 1820): screen (50, 50).
    GameObject& panel = Element("panel", {100 + c.size.x / 2, 1820 - c.size.y / 2}, c.size);
    auto& image = panel.AddComponent<Image>();
    image.SetSprite(SlicedSprite());
    image.SetType(Image::Type::Sliced);
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Vertices().size(), c.quads * 4);
    EXPECT_EQ(Edges(list, &Vector2::x), c.columns);
    EXPECT_EQ(Edges(list, &Vector2::y), c.rows);
    // Rows go bottom to top: the top-left quad starts the last row and shows the sprite's own
    // top-left 10 x 5 pixels.
    const std::size_t topLeft = c.quads / 3 * 2 * 4;
    // There are three rows, so with 9 quads a row has 3, and the last row starts after 6 quads, at
    // vertex 24. With 6 quads it starts at vertex 16.
    EXPECT_EQ(list.Vertices()[topLeft].position, (Vector2{50, 50}));
    const Vector2 uvTopLeft = list.Vertices()[topLeft].uv;
    const Vector2 uvInner = list.Vertices()[topLeft + 2].uv;
    EXPECT_FLOAT_EQ(uvTopLeft.x, 8.0f / 64);
    EXPECT_FLOAT_EQ(uvTopLeft.y, 4.0f / 64);
    // The sprite starts at 8 and its left border is 10 wide, so the inner edge is at 18 of 64.
    // This holds in the narrow case too: a border that shrinks on screen still shows its full part
    // of the texture.
    EXPECT_FLOAT_EQ(uvInner.x, 18.0f / 64);
    EXPECT_FLOAT_EQ(uvInner.y, 9.0f / 64);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SlicedImages,
    ::testing::Values(
        // A border of 10 x 5 canvas units is 5 x 2.5 screen pixels at every size that holds it.
        SliceCase{"Wide", {200, 40}, 9, {50, 55, 145, 150}, {50, 52.5f, 67.5f, 70}},
        SliceCase{"NativeSize", {40, 20}, 9, {50, 55, 65, 70}, {50, 52.5f, 57.5f, 60}},
        // Too narrow for 10 + 10: the border shrinks to fit and the middle column is left out.
        SliceCase{"Narrow", {10, 20}, 6, {50, 52.5f, 55}, {50, 52.5f, 57.5f, 60}}),
    testing_support::CaseName<SliceCase>);

TEST_F(UiFixture, SlicedImageWithoutABorderDrawsOneQuad)
{
    auto& image = Element("plain", {540, 960}, {100, 100}).AddComponent<Image>();
    image.SetSprite(SpriteIn("Atlas/ui"));
    // The sprite has a zero border, so there is nothing to slice and the nine quads fall back to
    // one.
    image.SetType(Image::Type::Sliced);
    UiDrawList list;
    BuildUiDrawList(world, list);
    EXPECT_EQ(list.Vertices().size(), 4u);
}

TEST_F(UiFixture, GroupOpacityMultipliesAndZeroHidesEverything)
{
    GameObject& panel = Element("panel", {540, 960}, {400, 400});
    auto& outerGroup = panel.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    GameObject& child = Element("child", {0, 0}, {10, 10}, &panel);
    child.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& image = child.AddComponent<Image>();
    image.SetColor({1, 0, 0, 0.8f});

    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. The red channel stays at 1,
    // since opacity touches alpha only.
    EXPECT_NEAR(list.Vertices()[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(list.Vertices()[0].color.r, 1.0f);

    outerGroup.SetAlpha(0);
    // The same list is used again, so an empty result also shows that building replaces the old
    // contents.
    BuildUiDrawList(world, list);
    EXPECT_TRUE(list.Vertices().empty());
}

struct FillCase {
    Image::FillMethod method;
    // Its meaning depends on the method: for Horizontal 0 is the left edge and 1 the right, for
    // Vertical 0 is the bottom and 1 the top.
    int origin;
    float amount;
    float minX, maxX, minY, maxY;  // screen pixels of the drawn part
};

class ImageFill : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPart)
{
    // 200 x 200 canvas units = 100 x 100 pixels, top-left at pixel (0, 0).
    auto& image = Element("bar", {100, 1820}, {200, 200}).AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(GetParam().method);
    image.SetFillOrigin(GetParam().origin);
    image.SetFillAmount(GetParam().amount);
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_FALSE(list.Vertices().empty());
    // Taking the bounds of all vertices keeps the test independent of how a fill is cut into
    // pieces. The start values lie far outside the screen, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : list.Vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(minX, GetParam().minX, 1e-3f);
    EXPECT_NEAR(maxX, GetParam().maxX, 1e-3f);
    EXPECT_NEAR(minY, GetParam().minY, 1e-3f);
    EXPECT_NEAR(maxY, GetParam().maxY, 1e-3f);
}

// A quarter filled from the right covers 75 to 100. Half filled from the bottom covers rows 50 to
// 100, because screen y grows downwards.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(FillCase{Image::FillMethod::Horizontal, 0, 0.25f, 0, 25, 0, 100},
                      FillCase{Image::FillMethod::Horizontal, 1, 0.25f, 75, 100, 0, 100},
                      FillCase{Image::FillMethod::Vertical, 0, 0.5f, 0, 100, 50, 100},  // from the bottom
                      FillCase{Image::FillMethod::Vertical, 1, 0.5f, 0, 100, 0, 50},
                      FillCase{Image::FillMethod::Radial360, 0, 0.25f, 50, 100, 0, 50},  // top-right quarter
                      FillCase{Image::FillMethod::Horizontal, 0, 1.0f, 0, 100, 0, 100}));

TEST_F(UiFixture, EmptyFillDrawsNothing)
{
    auto& image = Element("bar", {100, 100}, {200, 200}).AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(-3.0f);
    // The setter clamps a negative amount to 0, so the value read back is already in range.
    EXPECT_EQ(image.FillAmount(), 0.0f);
    UiDrawList list;
    BuildUiDrawList(world, list);
    EXPECT_TRUE(list.Vertices().empty());
}

TEST_F(UiFixture, OutlineDrawsFourCopiesBehindInItsColour)
{
    GameObject& label = Element("label", {540, 960}, {400, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("<color=#FF0000>A</color>");
    auto& outline = label.AddComponent<Outline>();
    outline.SetEffectColor({0, 0, 1, 1});
    UiDrawList list;
    BuildUiDrawList(world, list);
    // The colour tags make no glyphs, so the text is one quad, and four outline copies make five.
    ASSERT_EQ(list.Vertices().size(), 5u * 4u);
    for (std::size_t q = 0; q < 4; ++q)
        EXPECT_EQ(list.Vertices()[q * 4].color, (Color{0, 0, 1, 1}));
    // Vertex 16 follows the four copies, so the glyph is drawn last, on top of them. It keeps the
    // red from its markup, while the copies take the effect colour.
    EXPECT_EQ(list.Vertices()[16].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiFixture, RawImageShowsItsUvRectangle)
{
    auto& raw = Element("photo", {540, 960}, {100, 100}).AddComponent<RawImage>();
    raw.SetTexture("local:photo");
    // Given as a corner and a size: from (0.5, 0) with size (0.5, 1), the right half of the
    // texture, so the opposite corner is (1, 1).
    raw.SetUvRect({{0.5f, 0}, {0.5f, 1}});
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, "local:photo");
    EXPECT_EQ(list.Vertices()[0].uv, (Vector2{0.5f, 0}));
    EXPECT_EQ(list.Vertices()[2].uv, (Vector2{1, 1}));
}

// The rectangle round what a graphic draws: an image's own rectangle, a text's glyphs (not its
// wider box) grown by its outline; nothing for what draws nothing.
TEST_F(UiFixture, DrawnRectsHoldWhatEachGraphicDraws)
{
    Element("box", {200, 1720}, {100, 200}).AddComponent<Image>();
    GameObject& label = Element("label", {540, 960}, {800, 100});
    Text& text = label.AddComponent<Text>();
    text.SetText("ab");
    text.SetFontSize(40);
    text.SetAlignment(TextAnchor::MiddleCenter);
    Element("clear", {540, 400}, {100, 100}).AddComponent<Image>().SetColor({1, 1, 1, 0});
    Element("empty", {540, 200}, {100, 100}).AddComponent<Text>();
    canvas->SetSortingOrder(3);
    const auto drawn = [&] { return DrawnScreenRects(world); };

    std::vector<DrawnRect> rects = drawn();
    ASSERT_EQ(rects.size(), 2u);  // the clear image and the empty text draw nothing
    EXPECT_EQ(rects[0].sortingOrder, 3);
    EXPECT_NEAR(rects[0].screen.min.x, 75, 1e-3f);
    EXPECT_NEAR(rects[0].screen.min.y, 50, 1e-3f);
    EXPECT_NEAR(rects[0].screen.Max().x, 125, 1e-3f);
    EXPECT_NEAR(rects[0].screen.Max().y, 150, 1e-3f);
    // A copy, because rects is assigned anew below and the old bounds are still needed for the
    // comparison.
    const UiRect glyphs = rects[1].screen;
    EXPECT_EQ(rects[1].graphic, &text);
    EXPECT_GT(glyphs.size.x, 0.0f);
    EXPECT_LT(glyphs.size.x, 100.0f);  // the box is 400 pixels wide
    EXPECT_LT(glyphs.size.y, 50.0f);
    EXPECT_NEAR(glyphs.Center().x, 270, 1.0f);
    EXPECT_NEAR(glyphs.Center().y, 480, 12.0f);

    label.AddComponent<Outline>().SetEffectDistance({6, -6});
    rects = drawn();
    ASSERT_EQ(rects.size(), 2u);
    // A distance of 6 canvas units is 3 pixels, so a growth of more than 1 pixel on the right and
    // at the bottom shows that the outline copies are counted in.
    EXPECT_GT(rects[1].screen.Max().x, glyphs.Max().x + 1.0f);
    EXPECT_GT(rects[1].screen.Max().y, glyphs.Max().y + 1.0f);
}

} // namespace
} // namespace engine
