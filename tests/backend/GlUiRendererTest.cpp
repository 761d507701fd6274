/*
 * Draws small canvases through the UI renderer on an offscreen OpenGL window and checks the pixels
 * read back. The fixture opens the window before it creates the renderer, then sets up a world
 * whose screen has the window's size and which holds one canvas object. Tests hang boxes or a text
 * under that canvas. Rendering turns the world into a draw list, draws it over a cleared black
 * frame and reads the frame back, so layout, batching and drawing are tested together.
 */
#include <gtest/gtest.h>

#include "FramePixelsAt.h"
#include "OffscreenGl.h"
#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/core/World.h"
#include "engine/resources/Bitmap.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

using testing::Rgba;
using testing::RgbaAt;

class GlUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testing::OpenOffscreenWindow(200, 100);
        // A fatal failure here or below makes gtest skip the test body, so tests can use the
        // renderer without checking it.
        ASSERT_TRUE(window) << "no offscreen OpenGL window";
        auto renderer = GlUiRenderer::Create([](const std::string& name) -> std::shared_ptr<const Bitmap> {
            if (name != "checker")
                return nullptr;
            // 2 x 1: green then blue.
            return std::make_shared<Bitmap>(2, 1, std::vector<std::uint8_t>{0, 255, 0, 255, 0, 0, 255, 255});
        });
        ASSERT_TRUE(renderer) << renderer.Error();
        ui = std::move(*renderer);
        // The same 200 by 100 as the window and the frame. No CanvasScaler is added, and the tests
        // count on one canvas unit being one pixel.
        world.Services().Provide<Screen>(std::make_unique<Screen>()).SetSize(200, 100);
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvas = &canvasObject;
    }

    Image& Box(Vector2 center, Vector2 size, Color color)
    {
        GameObject& o = GameObject::Create("box");
        o.GetTransform().SetParent(&canvas->GetTransform(), false);
        auto& rt = o.AddComponent<RectTransform>();
        // Fixed to the corner at {0, 0}, so the anchored position set next is the box's centre in
        // pixels: centre {150, 50} and size {40, 40} cover x 130 to 170.
        rt.SetFixed({0, 0}, size);
        rt.SetAnchoredPosition(center);
        auto& image = o.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    FramePixels Render()
    {
        UiDrawList list;
        BuildUiDrawList(world, list);
        GlFrame::Begin(200, 100, {0, 0, 0, 1});
        ui->Draw(list, 200, 100);
        return GlFrame::ReadPixels(200, 100);
    }

    // Members are destroyed in reverse order, so the renderer goes before the window it draws in.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlUiRenderer> ui;
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(GlUi, PlainAndTexturedQuadsLandWhereLaidOut)
{
    Box({50, 50}, {40, 40}, {1, 0, 0, 1});                                 // red, left
    Image& tinted = Box({150, 50}, {40, 40}, {1, 1, 1, 1});                 // textured, right
    tinted.SetSprite(std::make_shared<Sprite>(Sprite{"c", "checker", {0, 0}, {2, 1}, {2, 1}, {}}));
    const FramePixels frame = Render();
    const Rgba red = RgbaAt(frame, 50, 50);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    const Rgba outside = RgbaAt(frame, 100, 50);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    // The two texels stretch over x 130 to 170 with their centres at 140 and 160. Sampling outside
    // those centres keeps clear of any blending in the middle.
    EXPECT_GT(RgbaAt(frame, 135, 50).g, 200);  // left half of the checker is green
    EXPECT_GT(RgbaAt(frame, 165, 50).b, 200);  // right half blue
    EXPECT_EQ(ui->LastDrawCalls(), 2);
}

TEST_F(GlUi, AlphaBlendsOverWhatIsBehind)
{
    Box({100, 50}, {100, 50}, {1, 1, 1, 1});
    Box({100, 50}, {100, 50}, {0, 0, 1, 0.5f});
    const Rgba mixed = RgbaAt(Render(), 100, 50);
    // Half of white's red remains: 255 * 0.5 = 127.5. Blue is full in both layers, so it stays
    // 255.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.b, 255);
}

TEST_F(GlUi, TextFromTheFontAtlasIsVisible)
{
    const auto file = LocateFont("DejaVu Sans");
    ASSERT_TRUE(file);
    auto font = TrueTypeFont::Load({*file});
    ASSERT_TRUE(font);
    Font& f = world.Services().Provide<Font>(std::move(*font));
    ui->SetFont(&f);
    GameObject& label = GameObject::Create("label");
    label.GetTransform().SetParent(&canvas->GetTransform(), false);
    label.AddComponent<RectTransform>().SetStretch();
    auto& text = label.AddComponent<Text>();
    text.SetText("HH");
    text.SetFontSize(60);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 0, 1});
    const FramePixels frame = Render();
    int lit = 0;
    // Four bytes a pixel. Only strongly yellow pixels count, so dim edge pixels of the glyphs are
    // left out.
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        lit += frame.rgba[i] > 200 && frame.rgba[i + 1] > 200 && frame.rgba[i + 2] < 50;
    EXPECT_GT(lit, 200);   // the strokes of two capitals
    EXPECT_LT(lit, 6000);  // but not a filled box
}

} // namespace
} // namespace engine
