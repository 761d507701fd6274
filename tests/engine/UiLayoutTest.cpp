/*
 * Checks the geometry of the UI: how a canvas scales to the screen, and how anchors, pivots, scale
 * and rotation place an element on it. Most tests build elements through UiFixture, ask
 * RectTransform for the layout, and compare either the local rectangle or a point carried into
 * canvas units. Local rectangles are measured from the element's pivot, while canvas points start
 * at the bottom left with y up. Layout is read straight after a change, with no world tick
 * between.
 */
#include "UiFixture.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace engine {
namespace {

using testing::UiFixture;

// Compares within a thousandth of a unit, since the values come out of chained float arithmetic.
void ExpectRect(const UiRect& r, Vector2 min, Vector2 size)
{
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// A point of an element's rectangle (as a fraction) in canvas units.
Vector2 CanvasPoint(const GameObject& o, Vector2 fraction)
{
    // The fraction picks a point of the local rectangle, (0, 0) being its bottom left and (1, 1)
    // its top right. The element's transform then carries it to the canvas, so parents, scale and
    // rotation are all included.
    const auto layout = RectTransform::LayoutOf(o);
    return layout.toCanvas.Apply(layout.rect.min + Vector2::Scale(layout.rect.size, fraction));
}

using MatchMode = CanvasScaler::ScreenMatchMode;

// A screen size in pixels with the scaler's settings, and the scale expected from them in screen
// pixels per canvas unit.
struct ScalerCase {
    Vector2 screen;
    MatchMode mode;
    float match;
    float scale;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaling, MapsTheReferenceResolution)
{
    const ScalerCase& c = GetParam();
    // The screen changes after the canvas was built, so the scaler has to work from the current
    // size and not from the one it started with.
    world.Services().Get<engine::Screen>()->SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    scaler->SetMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    // Canvas width times scale must give back the screen width: at 540 pixels and scale 0.5 the
    // canvas is 1080 units wide.
    EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-2f);
    if (c.mode == MatchMode::Expand) {
        // The whole 1080 x 1920 reference lies on the canvas, touching it along one axis.
        EXPECT_GE(canvas->Size().x, 1080 - 1e-2f);
        EXPECT_GE(canvas->Size().y, 1920 - 1e-2f);
        // The smaller of the two surpluses must be zero; otherwise the canvas would be larger than
        // the reference needs on both axes.
        EXPECT_NEAR(std::min(canvas->Size().x - 1080, canvas->Size().y - 1920), 0, 1e-2f);
    }
}

// The two ratios are screen width / 1080 and screen height / 1920. A match of 0 takes the first, 1
// the second, and values between blend them as powers, so 0.5 gives the square root of their
// product. For the tablet row the ratios are 0.711 and 0.533, and Expand takes 0.533.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScalerCase{{540, 960}, MatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
                      ScalerCase{{1080, 1920}, MatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
                      ScalerCase{{1080, 1080}, MatchMode::MatchWidthOrHeight, 0.0f, 1.0f},  // match width
                      ScalerCase{{1080, 960}, MatchMode::MatchWidthOrHeight, 1.0f, 0.5f},   // match height
                      ScalerCase{{1080, 480}, MatchMode::MatchWidthOrHeight, 0.5f, 0.5f},   // sqrt(1 * 0.25)
                      // Expand ignores the blend: the smaller ratio wins.
                      ScalerCase{{540, 960}, MatchMode::Expand, 0.0f, 0.5f},
                      ScalerCase{{1920, 1080}, MatchMode::Expand, 0.0f, 0.5625f},  // height: 1080 / 1920
                      ScalerCase{{1280, 720}, MatchMode::Expand, 1.0f, 0.375f},
                      ScalerCase{{720, 1560}, MatchMode::Expand, 1.0f, 720.0f / 1080},  // width, tall phone
                      ScalerCase{{768, 1024}, MatchMode::Expand, 0.5f, 1024.0f / 1920}));  // tablet

// Overlapping means sharing area: neighbours along an edge or a corner do not overlap.
TEST(UiRectOverlap, NeedsSharedAreaNotJustATouch)
{
    // Covers 0 to 10 on both axes. The box across a corner shares a 2 x 2 square with it, while
    // those that touch start exactly at 10 and share no area.
    const UiRect box{{0, 0}, {10, 10}};
    const struct {
        const char* name;
        UiRect other;
        bool overlaps;
    } cases[] = {
        {"inside", {{2, 2}, {3, 3}}, true},
        {"around", {{-5, -5}, {20, 20}}, true},
        {"across a corner", {{8, 8}, {5, 5}}, true},
        {"touching the right edge", {{10, 0}, {5, 10}}, false},
        {"touching a corner", {{10, 10}, {5, 5}}, false},
        {"beside, apart", {{11, 0}, {5, 10}}, false},
        {"above, apart", {{0, 12}, {10, 5}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.Overlaps(c.other), c.overlaps) << c.name;
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(box), c.overlaps) << c.name << " (the other way)";
    }
}

// At scale 0.5 pixel (100, 200) is 200 units across and 400 down. Canvas y grows upwards, so the
// 400 is taken from the height of 1920, giving 1520.
TEST_F(UiFixture, ScreenAndCanvasPointsRoundTrip)
{
    const Vector2 c = canvas->ScreenToCanvas({100, 200});
    EXPECT_NEAR(c.x, 200, 1e-3f);
    EXPECT_NEAR(c.y, 1920 - 400, 1e-3f);
    const Vector2 back = canvas->CanvasToScreen(c);
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 200, 1e-3f);
}

TEST_F(UiFixture, StretchedChildFollowsParentAndResize)
{
    GameObject& panel = GameObject::Create("panel");
    panel.GetTransform().SetParent(&canvasObject->GetTransform(), false);
    // A stretched element's size is its parent's plus the given amount: 1080 - 100 = 980 and 1920
    // - 200 = 1720. With the pivot in the middle the rectangle starts at (-490, -860), leaving
    // margins of 50 at the sides and 100 above and below.
    panel.AddComponent<RectTransform>().SetStretch({-100, -200});
    ExpectRect(RectTransform::LayoutOf(panel).rect, {-490, -860}, {980, 1720});

    const Vector2 bottomLeft = CanvasPoint(panel, {0, 0});
    EXPECT_NEAR(bottomLeft.x, 50, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 100, 1e-3f);

    // A wider window: the canvas keeps its height share and the panel stretches with it.
    world.Services().Get<engine::Screen>()->SetSize(1080, 960);
    // Compared with the canvas's own new size, so the check holds whatever that size is; only the
    // margins must stay 50 and 100.
    const Vector2 topRight = CanvasPoint(panel, {1, 1});
    EXPECT_NEAR(topRight.x, canvas->Size().x - 50, 1e-2f);
    EXPECT_NEAR(topRight.y, canvas->Size().y - 100, 1e-2f);
}

TEST_F(UiFixture, PivotPositionScaleAndRotation)
{
    GameObject& box = Element("box", {300, 400}, {200, 100});
    // Moving the pivot keeps the anchored position, so the bottom left corner now sits at (300,
    // 400) and the box reaches (500, 500).
    box.GetComponent<RectTransform>()->SetPivot({0, 0});
    ExpectRect(RectTransform::LayoutOf(box).rect, {0, 0}, {200, 100});
    Vector2 p = CanvasPoint(box, {1, 1});
    EXPECT_NEAR(p.x, 500, 1e-3f);
    EXPECT_NEAR(p.y, 500, 1e-3f);

    // Scaling works about the pivot: the corner moves to 300 + 2 x 200 = 700 and 400 + 2 x 100 =
    // 600.
    box.GetTransform().SetLocalScale({2, 2, 1});
    p = CanvasPoint(box, {1, 1});
    EXPECT_NEAR(p.x, 700, 1e-3f);
    EXPECT_NEAR(p.y, 600, 1e-3f);

    // Back to unit scale, so that the next step measures rotation alone.
    box.GetTransform().SetLocalScale({1, 1, 1});
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    p = CanvasPoint(box, {1, 0});  // (200, 0) turned a quarter anticlockwise is (0, 200)
    EXPECT_NEAR(p.x, 300, 1e-3f);
    EXPECT_NEAR(p.y, 600, 1e-3f);
}

// The outer box is centred on (540, 960) with a side of 400, so its top right corner is (740,
// 1160). The inner one has both anchor and pivot at (1, 1), which puts its own top right corner on
// that same point.
TEST_F(UiFixture, NestedElementsCompose)
{
    GameObject& outer = Element("outer", {540, 960}, {400, 400});
    GameObject& inner = GameObject::Create("inner");
    inner.GetTransform().SetParent(&outer.GetTransform(), false);
    auto& rt = inner.AddComponent<RectTransform>();
    rt.SetFixed({1, 1}, {50, 50}, {1, 1});  // tucked into the outer's top-right corner
    const Vector2 corner = CanvasPoint(inner, {1, 1});
    EXPECT_NEAR(corner.x, 740, 1e-3f);
    EXPECT_NEAR(corner.y, 1160, 1e-3f);
    // A plain object in between covers its parent.
    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetParent(&outer.GetTransform(), false);
    ExpectRect(RectTransform::LayoutOf(holder).rect, {-200, -200}, {400, 400});
}

TEST_F(UiFixture, NativeSizeUsesTheSpriteRectangle)
{
    GameObject& icon = Element("icon", {100, 100}, {10, 10});
    auto& image = icon.AddComponent<Image>();
    image.SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(icon.GetComponent<RectTransform>()->SizeDelta(), (Vector2{10, 10}));
    // Of the size-like values here only 64 x 48 becomes the element's size; the 256 x 256 must
    // not.
    image.SetSprite(std::make_shared<Sprite>(Sprite{"coin", "Atlas/ui", {16, 32}, {64, 48}, {256, 256}, {}}));
    image.SetNativeSize();
    EXPECT_EQ(icon.GetComponent<RectTransform>()->SizeDelta(), (Vector2{64, 48}));
}

} // namespace
} // namespace engine
