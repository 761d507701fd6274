/*
 * Draws sprites from the content folder into an offscreen window and checks single pixels of the
 * result. Sprite looks a picture up in its atlas, Box puts it on the canvas, and Render turns the
 * world into a draw list, draws it and reads the frame back. SetUp has to open the window first,
 * since the renderer needs its OpenGL context.
 */
#include <gtest/gtest.h>

#include "FramePixelsAt.h"
#include "OffscreenGl.h"
#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using testing::Rgba;
using testing::RgbaAt;

// The built-in atlases drawn by the GL renderer, the texture of a sprite found by its resource
// path as the program finds it.
class AtlasSpriteRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testing::OpenOffscreenWindow(200, 100);
        ASSERT_TRUE(window) << "no offscreen OpenGL window";
        auto renderer = GlUiRenderer::Create(
            [this](const std::string& name) -> std::shared_ptr<const Bitmap> { return resources.Load<Bitmap>(name); });
        ASSERT_TRUE(renderer) << renderer.Error();
        ui = std::move(*renderer);
        // The screen has the same 200 by 100 size as the window, the frame and the read-back, so
        // positions in the test can be given in pixels.
        world.Services().Provide<Screen>(std::make_unique<Screen>()).SetSize(200, 100);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A missing or unreadable atlas fails the test here and gives null. Box accepts null and draws
    // plain white, so without these checks the mistake would show only as odd pixel colours.
    SpritePtr Sprite(const std::string& atlas, const std::string& name)
    {
        const auto description = resources.Load<Template>("Atlas/" + atlas);
        EXPECT_NE(description, nullptr) << atlas;
        if (!description)
            return nullptr;
        const auto read = SpriteAtlas::FromTemplate(*description);
        EXPECT_TRUE(read.Ok()) << read.Error();
        return read ? read->Find(name) : nullptr;
    }

    Image& Box(Vector2 center, Vector2 size, SpritePtr sprite)
    {
        GameObject& o = GameObject::Create("box");
        o.GetTransform().SetParent(&canvas->GetTransform(), false);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetFixed({0, 0}, size);
        rt.SetAnchoredPosition(center);
        auto& image = o.AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        return image;
    }

    FramePixels Render()
    {
        UiDrawList list;
        BuildUiDrawList(world, list);
        // Clearing to opaque black is what lets a test read a near-black pixel as "nothing was
        // drawn here".
        GlFrame::Begin(200, 100, {0, 0, 0, 1});
        ui->Draw(list, 200, 100);
        return GlFrame::ReadPixels(200, 100);
    }

    // Declared before the resources, which keep company with its address for loading images, so it
    // is destroyed after them.
    StbImageCodec codec;
    Resources resources{{testing_support::SourceDir() / "content"}, &codec};
    // Members are destroyed in reverse order, so the renderer below goes first, while the window
    // and its context still exist.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlUiRenderer> ui;
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(AtlasSpriteRender, CoinAndMaskShowTheirPixels)
{
    Box({150, 50}, {96, 96}, Sprite("ui", "icon_coin")).SetNativeSize();
    // The order of creation matters: the mask is made after this box so that it is drawn over it.
    Box({50, 50}, {80, 80}, nullptr);  // a white box under the mask
    Box({50, 50}, {100, 100}, Sprite("panel", "panel_mask"));
    const FramePixels frame = Render();

    const Rgba gold = RgbaAt(frame, 186, 48);  // the coin's rim, right of the emblem
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 100);
    // 46 pixels left of the coin's centre at x = 150 and 45 off its centre in height: still inside
    // the half size of 48, so it tests the picture's transparency and not the space beside it.
    const Rgba corner = RgbaAt(frame, 104, 5);  // the coin's transparent corner
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
    const Rgba dimmed = RgbaAt(frame, 50, 50);  // white at 40 % through the mask
    // 0.4 x 255 = 102; the margin of 4 leaves room for rounding in blending.
    EXPECT_NEAR(dimmed.r, 102, 4);
    EXPECT_NEAR(dimmed.b, 102, 4);
}

} // namespace
} // namespace engine
