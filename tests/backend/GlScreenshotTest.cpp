#include <gtest/gtest.h>

#include "GlSceneFixture.h"
#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/resources/Bitmap.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "tests/GoldenImage.h"

namespace engine {
namespace {

using testing::PixelAt;
using testing::Rgb;

// The acceptance scene: a lit box casting a shadow on the ground under a gradient sky, and a
// canvas with a tinted image and a text.
class GlScreenshot : public testing::GlSceneFixture {
protected:
    static constexpr Color kBoxColor{0.9f, 0.35f, 0.1f, 1};
    static constexpr Color kTint{0.2f, 0.6f, 1.0f, 1};
    static constexpr float kAmbient = 0.35f;
    static constexpr float kSun = 0.7f;

    void SetUp() override
    {
        testing::GlSceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto ui = GlUiRenderer::Create([](const std::string& name) -> std::shared_ptr<const Bitmap> {
            if (name != "ui/badge")
                return nullptr;
            // 8 x 8: white and grey quarters, large enough that filtering leaves their middles alone.
            std::vector<std::uint8_t> rgba;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const std::uint8_t v = (x < 4) == (y < 4) ? 255 : 128;
                    rgba.insert(rgba.end(), {v, v, v, 255});
                }
            return std::make_shared<Bitmap>(8, 8, std::move(rgba));
        });
        ASSERT_TRUE(ui) << ui.Error();
        m_ui = std::move(*ui);
        world.Services().Provide<Screen>(std::make_unique<Screen>()).SetSize(kWidth, kHeight);
        const auto file = LocateFont("DejaVu Sans");
        ASSERT_TRUE(file) << "no DejaVu Sans";
        auto font = TrueTypeFont::Load({*file});
        ASSERT_TRUE(font);
        m_ui->SetFont(&world.Services().Provide<Font>(std::move(*font)));
        BuildScene();
    }

    void TearDown() override
    {
        m_ui.reset();
    }

    void BuildScene()
    {
        m_camera = &AddCamera({3, 3.5f, -6}, {20, -25, 0});
        AddSun({50, 40, 0}, kSun);
        RenderSystem::Of(world).SetDefaultAmbient({kAmbient, kAmbient, kAmbient, 1});
        auto ground = std::make_shared<Material>(Color{0.55f, 0.75f, 0.5f, 1}, "ground");
        ground->SetSpecular(0.05f);
        AddMesh(std::make_shared<const Mesh>(Primitives::Plane(400, 400)), ground, {0, 0, 0});
        auto box = std::make_shared<Material>(kBoxColor, "box");
        box->SetSpecular(0);
        AddMesh(std::make_shared<const Mesh>(Primitives::Box({1.5f, 1.5f, 1.5f})), box, {0, 0.75f, 0});

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& badge = GameObject::Create("badge");
        badge.GetTransform().SetParent(&canvas.GetTransform(), false);
        badge.AddComponent<RectTransform>().SetFixed({0, 1}, {80, 80}, {0, 1});
        badge.GetTransform().SetLocalPosition({20, -20, 0});
        Image& image = badge.AddComponent<Image>();
        image.SetSprite(std::make_shared<Sprite>(Sprite{"badge", "ui/badge", {0, 0}, {8, 8}, {8, 8}, {}}));
        image.SetColor(kTint);
        GameObject& label = GameObject::Create("label");
        label.GetTransform().SetParent(&canvas.GetTransform(), false);
        label.AddComponent<RectTransform>().SetFixed({0.5f, 0}, {260, 60}, {0.5f, 0});
        label.GetTransform().SetLocalPosition({0, 20, 0});
        Text& text = label.AddComponent<Text>();
        text.SetText("Soap 42");
        text.SetFontSize(40);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor({1, 1, 1, 1});
    }

    // The 3D view and the UI over it, as the desktop session draws a frame.
    FramePixels DrawFrame()
    {
        world.Tick();
        UiDrawList list;
        BuildUiDrawList(world, list);
        m_ui->Draw(list, kWidth, kHeight);
        EXPECT_EQ(GlFrame::TakeError(), 0u);
        return GlFrame::ReadPixels(kWidth, kHeight);
    }

    std::unique_ptr<GlUiRenderer> m_ui;
    Camera* m_camera = nullptr;
};

TEST_F(GlScreenshot, MatchesTheGoldenImage)
{
    testing_support::ExpectMatchesGolden(DrawFrame(), "scene.png");
}

TEST_F(GlScreenshot, TheBoxAndTheImageHaveTheirColours)
{
    const FramePixels frame = DrawFrame();
    // The box's front face (normal -Z): colour * (ambient + sun * cos), no specular.
    const Vector3 sunTravel = RenderSystem::Of(world).LastFrame().lights.at(0).direction;
    const float cosine = std::max(0.0f, Vector3::Dot({0, 0, -1}, -sunTravel));
    const float light = kAmbient + kSun * cosine;
    const auto [bx, by] = ScreenPoint(*m_camera, {0, 0.75f, -0.75f});
    const Rgb box = PixelAt(frame, bx, by);
    EXPECT_NEAR(box.r, std::min(1.0f, kBoxColor.r * light) * 255, 2);
    EXPECT_NEAR(box.g, kBoxColor.g * light * 255, 2);
    EXPECT_NEAR(box.b, kBoxColor.b * light * 255, 2);

    // The badge's top-left quarter is the texture's white texel times the tint.
    const Rgb white = PixelAt(frame, 20 + 20, 20 + 20);
    EXPECT_NEAR(white.r, kTint.r * 255, 1);
    EXPECT_NEAR(white.g, kTint.g * 255, 1);
    EXPECT_NEAR(white.b, kTint.b * 255, 1);
    // And its top-right quarter the grey one times the tint.
    const Rgb grey = PixelAt(frame, 20 + 60, 20 + 20);
    EXPECT_NEAR(grey.g, kTint.g * 128, 2);
    EXPECT_NEAR(grey.b, 128, 2);

    // The sky over the scene is blue above; the ground fades into the horizon's colour.
    const Rgb top = PixelAt(frame, kWidth - 10, 0);
    EXPECT_GT(top.b, top.r + 60);
    const Color horizon = RenderSystem::Of(world).GetSky().horizon;
    Vector3 ahead = m_camera->GetTransform().Forward();
    ahead.y = 0;
    const Vector3 groundFarAway = m_camera->GetTransform().Position() + ahead.Normalized() * 200.0f - Vector3{0, 3.5f, 0};
    const auto [hx, hy] = ScreenPoint(*m_camera, groundFarAway);
    const Rgb far = PixelAt(frame, hx, hy);
    EXPECT_NEAR(far.r, horizon.r * 255, 3);
    EXPECT_NEAR(far.g, horizon.g * 255, 3);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 5);  // two shadow casters, two meshes, the sky
}

} // namespace
} // namespace engine
