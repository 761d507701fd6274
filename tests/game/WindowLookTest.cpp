// How each window looks at 540 x 960, drawn by the real renderer: every text reads on what is
// behind it (WCAG AA contrast), and the picture matches its golden image.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlFrame.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/backend/stb/StbImageCodec.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"
#include "game/ui/ControlReach.h"
#include "tests/GoldenImage.h"
#include "tests/backend/OffscreenGl.h"
#include "tests/game/WindowSceneFixture.h"

namespace window_test {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Behind the windows in a golden image: a colour between the game's sky and its road.
constexpr Color kBackdrop{0.42f, 0.52f, 0.60f, 1};

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
float Luminance(Color c)
{
    const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(Color a, Color b)
{
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color below)
{
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

Color PixelColor(const engine::FramePixels& frame, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f, 1};
}

// A glyph's picture on screen, in whole pixels, with the colour it is drawn in.
struct Ink {
    int x0, y0, x1, y1;
    Color color;
};

// The visible texts a player can read: those drawn after the last element that covers the
// whole screen and takes presses (a mask, a panel's veil), which lies over everything before it.
std::vector<engine::Text*> ReadableTexts(engine::World& world)
{
    std::vector<engine::Text*> texts;
    for (engine::Canvas* canvas : engine::CanvasesBackToFront(world))
        engine::ForEachElementBackToFront(*canvas, [&](GameObject& object) {
            const auto* graphic = object.GetComponent<engine::Graphic>();
            if (!graphic || !graphic->Enabled() || graphic->DrawColor(engine::CanvasGroup::EffectOn(object).alpha).a <= 0)
                return;
            if (auto* text = object.GetComponent<engine::Text>()) {
                if (!text->GetText().empty())
                    texts.push_back(text);
                return;
            }
            const auto layout = engine::RectTransform::LayoutOf(object);
            const engine::Vector2 a = layout.toCanvas.Apply(layout.rect.min);
            const engine::Vector2 b = layout.toCanvas.Apply(layout.rect.min + layout.rect.size);
            const engine::Vector2 size = canvas->Size();
            if (graphic->RaycastTarget() && std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 &&
                std::max(a.x, b.x) >= size.x && std::max(a.y, b.y) >= size.y)
                texts.clear();
        });
    return texts;
}

class WindowLook : public WindowSceneFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override
    {
        m_window = engine::testing::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_NE(m_window, nullptr) << "no offscreen OpenGL window";
        SetUpAt(kWidth, kHeight);
        if (HasFatalFailure())
            return;
        // The same resources, able to decode the atlas images for the renderer.
        m_world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(engine::Resources::DefaultRoots(m_folder.Path()), &m_codec));
        auto ui = engine::GlUiRenderer::Create([this](const std::string& path) -> std::shared_ptr<const engine::Bitmap> {
            return m_world.Services().Get<engine::Resources>()->Load<engine::Bitmap>(path);
        });
        ASSERT_TRUE(ui) << ui.Error();
        m_ui = std::move(*ui);
        m_ui->SetFont(m_world.Services().Get<engine::Font>());
        kWindowScenes[GetParam()].open(*this);
        Settle();
    }
    void TearDown() override
    {
        m_ui.reset();
        WindowSceneFixture::TearDown();
    }

    engine::FramePixels Draw(Color backdrop)
    {
        engine::GlFrame::Begin(kWidth, kHeight, backdrop);
        engine::UiDrawList list;
        engine::BuildUiDrawList(m_world, list);
        m_ui->Draw(list, kWidth, kHeight);
        EXPECT_EQ(engine::GlFrame::TakeError(), 0u);
        return engine::GlFrame::ReadPixels(kWidth, kHeight);
    }

    // The pictures of a text's glyphs on screen, each in its own colour (a colour tag's, or the
    // label's), with the opacity of the groups above it.
    static std::vector<Ink> InkOf(const engine::Text& text)
    {
        const GameObject& object = text.GetGameObject();
        const auto layout = engine::RectTransform::LayoutOf(object);
        const engine::Canvas* canvas = object.GetComponent<engine::RectTransform>()->GetCanvas();
        const float alpha = engine::CanvasGroup::EffectOn(object).alpha;
        std::vector<Ink> ink;
        for (const auto& glyph : text.Layout(layout.rect).glyphs) {
            const auto corner = [&](float fx, float fy) {
                return canvas->CanvasToScreen(
                    layout.toCanvas.Apply(glyph.box.min + engine::Vector2::Scale(glyph.box.size, {fx, fy})));
            };
            const engine::Vector2 a = corner(0, 0), b = corner(1, 1);
            Color color = glyph.color.value_or(text.GetColor());
            color.a *= alpha;
            ink.push_back({static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
                           static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y))),
                           color});
        }
        return ink;
    }

    std::unique_ptr<engine::SdlWindow> m_window;
    engine::StbImageCodec m_codec;
    std::unique_ptr<engine::GlUiRenderer> m_ui;
};

// The least contrast between a text and what is behind its glyphs: every pixel under each glyph,
// on a white and on a black world behind the windows, leaving out the least 2 % (the soft edges of
// what lies behind). A text with an opaque outline of at least 2 pixels reads on its outline.
float LeastContrast(const std::vector<Ink>& ink, const engine::Outline* outline, float scale,
                    const std::vector<engine::FramePixels>& backgrounds)
{
    const bool ownBacking = outline && outline->EffectColor().a >= 0.9f &&
                            std::min(std::abs(outline->EffectDistance().x), std::abs(outline->EffectDistance().y)) *
                                    scale >= 2.0f;
    std::vector<float> ratios;
    for (const Ink& glyph : ink)
        for (const auto& frame : backgrounds)
            for (int y = std::max(0, glyph.y0); y < std::min(kHeight, glyph.y1); ++y)
                for (int x = std::max(0, glyph.x0); x < std::min(kWidth, glyph.x1); ++x) {
                    const Color behind = ownBacking ? Over(outline->EffectColor(), PixelColor(frame, x, y))
                                                    : PixelColor(frame, x, y);
                    ratios.push_back(Contrast(Over(glyph.color, behind), behind));
                }
    if (ratios.empty())
        return 99;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 50];
}

// Every text a player sees in the window reaches WCAG AA against what is behind it: 4.5:1, or
// 3:1 for text of 24 pixels and more on this 540 x 960 screen.
TEST_P(WindowLook, EveryTextReadsOnWhatIsBehindIt)
{
    const std::vector<engine::Text*> texts = ReadableTexts(m_world);
    ASSERT_FALSE(texts.empty());
    // What is behind the texts: the windows drawn without any text, over a white world and over
    // a black one, so a text over the 3D view must bring its own backing.
    std::vector<Color> colors;
    for (engine::Text* text : texts) {
        colors.push_back(text->GetColor());
        text->SetColor({0, 0, 0, 0});
    }
    const std::vector<engine::FramePixels> backgrounds{Draw(Color::White()), Draw({0, 0, 0, 1})};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetColor(colors[i]);

    std::string faults;
    for (const engine::Text* text : texts) {
        const GameObject& object = text->GetGameObject();
        const float scale = object.GetComponent<engine::RectTransform>()->GetCanvas()->ScaleFactor();
        const float pixels = text->FontSize() * scale;
        const float needed = pixels >= 24.0f ? 3.0f : 4.5f;
        const float least = LeastContrast(InkOf(*text), object.GetComponent<engine::Outline>(), scale, backgrounds);
        if (least < needed)
            faults += fmt::format("\n  {0} \"{1}\" ({2:.0f} px): {3:.2f}:1, needs {4}:1", game::ControlReach::Describe(object),
                                  text->GetText(), pixels, least, needed);
    }
    EXPECT_TRUE(faults.empty()) << kWindowScenes[GetParam()].name << ":" << faults;
}

TEST_P(WindowLook, MatchesItsGoldenImage)
{
    testing_support::ExpectMatchesGolden(Draw(kBackdrop), std::string("window_") + kWindowScenes[GetParam()].name + ".png");
}

std::string SceneName(const ::testing::TestParamInfo<std::size_t>& info) { return kWindowScenes[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Windows, WindowLook, ::testing::Range<std::size_t>(0, kWindowScenes.size()), SceneName);

} // namespace
} // namespace window_test
