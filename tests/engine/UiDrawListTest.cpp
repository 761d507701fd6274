#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

using testing::UiFixture;

SpritePtr SpriteIn(const char* texture)
{
    return std::make_shared<Sprite>(Sprite{"s", texture, {0, 0}, {32, 32}, {64, 64}});
}

TEST_F(UiFixture, ElementsSharingATextureMakeOneBatch)
{
    for (int i = 0; i < 50; ++i)
        Element("icon", {20.0f * i, 100}, {16, 16}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/ui"));
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].indexCount, 50u * 6u);
    EXPECT_EQ(list.Vertices().size(), 200u);
}

TEST_F(UiFixture, TextureChangesStartNewRunsInDrawOrder)
{
    Element("a", {0, 0}, {1, 1}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/ui"));
    Element("b", {0, 0}, {1, 1}).AddComponent<Image>().SetSprite(SpriteIn("Atlas/icons"));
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
    Element("box", {200, 1720}, {100, 200}).AddComponent<Image>();  // canvas units, half a pixel each
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const Vector2 topLeft = list.Vertices()[0].position;
    const Vector2 bottomRight = list.Vertices()[2].position;
    EXPECT_NEAR(topLeft.x, 75, 1e-3f);
    EXPECT_NEAR(topLeft.y, 50, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 125, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 150, 1e-3f);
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
    EXPECT_NEAR(list.Vertices()[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(list.Vertices()[0].color.r, 1.0f);

    outerGroup.SetAlpha(0);
    BuildUiDrawList(world, list);
    EXPECT_TRUE(list.Vertices().empty());
}

struct FillCase {
    Image::FillMethod method;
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
    ASSERT_EQ(list.Vertices().size(), 5u * 4u);
    for (std::size_t q = 0; q < 4; ++q)
        EXPECT_EQ(list.Vertices()[q * 4].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.Vertices()[16].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiFixture, RawImageShowsItsUvRectangle)
{
    auto& raw = Element("photo", {540, 960}, {100, 100}).AddComponent<RawImage>();
    raw.SetTexture("local:photo");
    raw.SetUvRect({{0.5f, 0}, {0.5f, 1}});
    UiDrawList list;
    BuildUiDrawList(world, list);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, "local:photo");
    EXPECT_EQ(list.Vertices()[0].uv, (Vector2{0.5f, 0}));
    EXPECT_EQ(list.Vertices()[2].uv, (Vector2{1, 1}));
}

} // namespace
} // namespace engine
