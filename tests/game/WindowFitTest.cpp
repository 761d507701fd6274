#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ui/ControlReach.h"
#include "game/ui/WindowInfo.h"
#include "tests/game/WindowSceneFixture.h"

namespace window_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Layout slack in canvas units: a rounding error, never a visible cut.
constexpr float kSlack = 1.0f;

struct WindowSize {
    const char* name;
    int width;
    int height;
};

constexpr WindowSize kSizes[] = {
    {"Portrait540x960", 540, 960},     {"TallPhone720x1560", 720, 1560}, {"Tablet768x1024", 768, 1024},
    {"Landscape1280x720", 1280, 720}, {"Landscape1920x1080", 1920, 1080},
};

// A box in canvas units: the bounds of an element's rectangle or of a text's glyphs.
struct Box {
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};

    void Add(Vector2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Empty() const { return max.x < min.x; }
    bool Overlaps(const Box& o) const
    {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > kSlack &&
               std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > kSlack;
    }
    std::string Text() const
    {
        return fmt::format("[{0:.0f}, {1:.0f}]-[{2:.0f}, {3:.0f}]", min.x, min.y, max.x, max.y);
    }
};

void AddCorners(Box& box, const engine::UiRect& rect, const engine::Affine2& toCanvas)
{
    for (const Vector2 f : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}})
        box.Add(toCanvas.Apply(rect.min + Vector2::Scale(rect.size, f)));
}

// What the player sees of an element: its rectangle, or for a text the glyphs it draws.
Box InkOf(const GameObject& object)
{
    const auto layout = engine::RectTransform::LayoutOf(object);
    Box box;
    if (const auto* text = object.GetComponent<engine::Text>()) {
        for (const auto& glyph : text->Layout(layout.rect).glyphs)
            AddCorners(box, glyph.box, layout.toCanvas);
        return box;
    }
    AddCorners(box, layout.rect, layout.toCanvas);
    return box;
}

bool IsBelow(const GameObject& object, const GameObject& ancestor)
{
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor)
            return true;
    return false;
}

// The child of `root` that holds `object` (or is it).
const GameObject* ElementOf(const GameObject& object, const GameObject& root)
{
    const engine::Transform* t = &object.GetTransform();
    while (t->Parent() && &t->Parent()->GetGameObject() != &root)
        t = t->Parent();
    return &t->GetGameObject();
}

void ForEachShown(GameObject& root, const std::function<void(GameObject&)>& visit)
{
    if (!root.ActiveSelf())
        return;
    visit(root);
    for (int i = 0; i < root.GetTransform().ChildCount(); ++i)
        ForEachShown(root.GetTransform().GetChild(i)->GetGameObject(), visit);
}

bool IsControl(const GameObject& object)
{
    if (const auto* button = object.GetComponent<engine::Button>())
        return button->Enabled() && button->IsInteractableInHierarchy();
    if (const auto* text = object.GetComponent<engine::Text>())
        return text->Enabled() && !text->GetText().empty();
    return false;
}

// The top open window, its root and its canvas (none when no window opened).
struct TopWindow {
    std::string name;
    GameObject* root = nullptr;
    const engine::Canvas* canvas = nullptr;
};

TopWindow OpenTopWindow(WindowSceneFixture& fixture, std::size_t scene)
{
    kWindowScenes[scene].open(fixture);
    fixture.Settle();
    const auto& open = game::WindowMgr::Instance().openList;
    if (open.empty())
        return {};
    TopWindow top{open.back(), &game::WindowMgr::Instance().allList[open.back()]->GetGameObject(), nullptr};
    top.canvas = top.root->GetComponent<engine::RectTransform>()->GetCanvas();
    return top;
}

bool Covers(const Box& outer, const Box& inner)
{
    return outer.min.x <= inner.min.x + kSlack && outer.min.y <= inner.min.y + kSlack &&
           outer.max.x >= inner.max.x - kSlack && outer.max.y >= inner.max.y - kSlack;
}

Box CentreOf(const Box& box)
{
    Box centre;
    centre.Add((box.min + box.max) * 0.5f);
    return centre;
}

bool CoversScreen(const Box& ink, const engine::Canvas& canvas)
{
    return ink.min.x <= 0 && ink.min.y <= 0 && ink.max.x >= canvas.Size().x && ink.max.y >= canvas.Size().y;
}

// The soft shadow round our panel sprites: what lies beneath that band still shows through it.
constexpr float kShadowMargin = 16.0f;

Box Inset(Box box, float by)
{
    box.min = box.min + Vector2{by, by};
    box.max = box.max - Vector2{by, by};
    return box;
}

// One fault a line, for the failure message.
std::string Lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}

// The parameter: a scene (an index into kWindowScenes) and a window size.
using FitCase = std::tuple<std::size_t, WindowSize>;

class WindowFit : public WindowSceneFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override { SetUpAt(std::get<1>(GetParam()).width, std::get<1>(GetParam()).height); }
};

// Nothing of the top window is off screen, every control of it can be pressed at its centre,
// and no two of its controls (buttons, texts) overlap. An element that takes presses over the
// whole screen (the close area behind a window, a panel's backdrop) is a layer: what was drawn
// before it lies beneath and is out of the player's reach by design.
TEST_P(WindowFit, FitsTheWindow)
{
    const TopWindow window = OpenTopWindow(*this, std::get<0>(GetParam()));
    ASSERT_NE(window.canvas, nullptr);
    const std::string& top = window.name;
    GameObject& root = *window.root;
    const engine::Canvas* canvas = window.canvas;
    Box screen;
    screen.Add({-kSlack, -kSlack});
    screen.Add(canvas->Size() + Vector2{kSlack, kSlack});
    std::vector<std::string> faults;
    std::vector<std::pair<GameObject*, Box>> controls;
    std::vector<std::pair<GameObject*, Box>> images;
    ForEachShown(root, [&](GameObject& object) {
        const auto* graphic = object.GetComponent<engine::Graphic>();
        if (!graphic || !graphic->Enabled())
            return;
        const Box ink = InkOf(object);
        if (!ink.Empty() && (ink.min.x < screen.min.x || ink.min.y < screen.min.y || ink.max.x > screen.max.x ||
                             ink.max.y > screen.max.y))
            faults.push_back(game::ControlReach::Describe(object) + " is cut off: " + ink.Text() + " outside " +
                             screen.Text());
        if (const auto* text = object.GetComponent<engine::Text>(); text && !ink.Empty()) {
            Box own;
            const auto layout = engine::RectTransform::LayoutOf(object);
            AddCorners(own, layout.rect, layout.toCanvas);
            if (ink.min.x < own.min.x - kSlack || ink.max.x > own.max.x + kSlack || ink.min.y < own.min.y - kSlack ||
                ink.max.y > own.max.y + kSlack)
                faults.push_back(game::ControlReach::Describe(object) + " \"" + text->GetText() + "\" spills out of its box: " +
                                 ink.Text() + " outside " + own.Text());
        }
        if (graphic->RaycastTarget() && CoversScreen(ink, *canvas)) {
            controls.clear();
            images.clear();
        } else if (IsControl(object) && !ink.Empty()) {
            controls.emplace_back(&object, ink);
        } else if (object.GetComponent<engine::Image>() && !ink.Empty() && !CoversScreen(ink, *canvas)) {
            images.emplace_back(&object, ink);
        }
    });
    // The close-on-tap layer behind the content is a control too: some corner of the screen
    // must reach it.
    if (const GameObject* layer = Windows().allList[top]->emptyClose.Get(); layer && layer->ActiveInHierarchy()) {
        bool reached = false;
        for (const Vector2 corner : {Vector2{0.02f, 0.02f}, Vector2{0.98f, 0.02f}, Vector2{0.02f, 0.98f}, Vector2{0.98f, 0.98f}}) {
            const Vector2 at = Vector2::Scale(canvas->Size() * canvas->ScaleFactor(), corner);
            const GameObject* hit = engine::UiEventSystem::Raycast(m_world, at);
            reached = reached || hit == layer;
        }
        if (!reached)
            faults.push_back(top + "'s close-on-tap layer is covered at every corner of the screen");
    }
    for (const auto& [object, box] : controls)
        if (object->GetComponent<engine::Button>())
            if (const auto reach = game::ControlReach::PressPoint(m_world, *object); !reach)
                faults.push_back(game::ControlReach::Describe(*object) + " cannot be pressed: " + reach.Error());
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [a, boxA] = controls[i];
            const auto& [b, boxB] = controls[j];
            if (!IsBelow(*a, *b) && !IsBelow(*b, *a) && boxA.Overlaps(boxB))
                faults.push_back(game::ControlReach::Describe(*a) + " " + boxA.Text() + " overlaps " +
                                 game::ControlReach::Describe(*b) + " " + boxB.Text());
        }
    // The window's own elements (the menu's title, pills and icon buttons) keep clear of each
    // other: touching corners read as a slip of the layout. A button that stands on an image (its
    // centre on it: a close badge on a card's corner) means it, as do the parts of one element
    // (a shop entry's badges on its preview).
    for (const auto& [button, buttonBox] : controls)
        for (const auto& [image, imageBox] : images)
            if (button->GetComponent<engine::Button>() && ElementOf(*button, root) != ElementOf(*image, root) &&
                !Covers(imageBox, CentreOf(buttonBox)) && buttonBox.Overlaps(imageBox))
                faults.push_back(game::ControlReach::Describe(*button) + " " + buttonBox.Text() + " overlaps the image " +
                                 game::ControlReach::Describe(*image) + " " + imageBox.Text());
    EXPECT_TRUE(faults.empty()) << top << " at " << std::get<1>(GetParam()).name << ":" << Lines(faults);
}

// On a screen wider than the layout's reference, a window's elements keep to the centre column
// of the reference width (they are placed from the centre), so a wide screen strands no badge or
// button at its edges; a band or a veil stretched across the screen is meant to reach them.
TEST_P(WindowFit, KeepsToTheCentreColumn)
{
    const TopWindow window = OpenTopWindow(*this, std::get<0>(GetParam()));
    ASSERT_NE(window.canvas, nullptr);
    const auto* scaler = window.canvas->GetGameObject().GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    const float middle = window.canvas->Size().x / 2;
    const float half = scaler->ReferenceResolution().x / 2;
    std::vector<std::string> faults;
    ForEachShown(*window.root, [&](GameObject& object) {
        const auto* graphic = object.GetComponent<engine::Graphic>();
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (!graphic || !graphic->Enabled() || !rect || rect->AnchorMin().x != rect->AnchorMax().x)
            return;
        if (const Box ink = InkOf(object);
            !ink.Empty() && (ink.min.x < middle - half - kSlack || ink.max.x > middle + half + kSlack))
            faults.push_back(game::ControlReach::Describe(object) + " " + ink.Text() + " leaves the centre column [" +
                             fmt::format("{0:.0f}, {1:.0f}", middle - half, middle + half) + "]");
    });
    EXPECT_TRUE(faults.empty()) << window.name << " at " << std::get<1>(GetParam()).name << ":" << Lines(faults);
}

// Every open window's mask lies over the whole screen: a strip left bare shows the window
// beneath undimmed and takes presses through to it.
TEST_P(WindowFit, ItsMasksCoverTheScreen)
{
    const TopWindow top = OpenTopWindow(*this, std::get<0>(GetParam()));
    ASSERT_NE(top.canvas, nullptr);
    Box screen;
    screen.Add({0, 0});
    screen.Add(top.canvas->Size());
    int masks = 0;
    for (const std::string& name : Windows().openList) {
        const GameObject* mask = Windows().allList[name]->mask.Get();
        if (!mask || !mask->ActiveInHierarchy())
            continue;
        ++masks;
        const Box ink = InkOf(*mask);
        EXPECT_TRUE(Covers(ink, screen)) << name << "'s mask " << ink.Text() << " leaves part of the screen "
                                         << screen.Text() << " bare at " << std::get<1>(GetParam()).name;
    }
    const bool wantsMask = Windows().allList[top.name]->windowInfo().mask;
    EXPECT_EQ(masks > 0, wantsMask) << top.name;
}

// A panel of the top window either hides a text or an image of the windows beneath it wholly or
// leaves it wholly clear: a title or a button cut by a panel's edge reads as a fault, even dimmed
// by the mask.
TEST_P(WindowFit, HidesNothingBeneathItByHalves)
{
    const TopWindow top = OpenTopWindow(*this, std::get<0>(GetParam()));
    ASSERT_NE(top.canvas, nullptr);
    // The opaque panels and cards of the top window; full-screen veils dim, they do not hide.
    std::vector<std::pair<GameObject*, Box>> panels;
    ForEachShown(*top.root, [&](GameObject& object) {
        const auto* image = object.GetComponent<engine::Image>();
        if (!image || !image->Enabled() || !image->RaycastTarget() || image->GetColor().a < 0.9f ||
            object.GetComponent<engine::Button>())
            return;
        if (const Box ink = InkOf(object); !CoversScreen(ink, *top.canvas))
            panels.emplace_back(&object, ink);
    });
    std::vector<std::string> faults;
    for (const std::string& name : Windows().openList) {
        if (name == top.name)
            continue;
        ForEachShown(Windows().allList[name]->GetGameObject(), [&](GameObject& object) {
            const auto* graphic = object.GetComponent<engine::Graphic>();
            const Box ink = graphic && graphic->Enabled() ? InkOf(object) : Box{};
            if (ink.Empty() || CoversScreen(ink, *top.canvas))
                return;
            const bool hidden = std::any_of(panels.begin(), panels.end(), [&](const auto& p) {
                return Covers(Inset(p.second, kShadowMargin), ink);
            });
            if (hidden)
                return;
            const auto* text = object.GetComponent<engine::Text>();
            const std::string what = text ? " \"" + text->GetText() + "\"" : "";
            for (const auto& [panel, box] : panels)
                if (box.Overlaps(ink))
                    faults.push_back(game::ControlReach::Describe(object) + what + " " + ink.Text() + " is cut by the edge of " +
                                     game::ControlReach::Describe(*panel) + " " + box.Text());
        });
    }
    EXPECT_TRUE(faults.empty()) << top.name << " at " << std::get<1>(GetParam()).name << ":" << Lines(faults);
}

std::string FitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    return std::string(kWindowScenes[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFit,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kWindowScenes.size()), ::testing::ValuesIn(kSizes)),
                         FitCaseName);

} // namespace
} // namespace window_test
