/*
 * Builds interface objects from templates and compares their components with expected values. The
 * fixture puts an image codec and a resource store into a fresh world and registers the component
 * readers. Objects then come from LocalAssetMgr::Load_UI for a stored window, or from
 * Template::FromJson for text composed in the test, and both kinds go through engine::Instantiate.
 * One test covers fields that are accepted. The parameterised suite covers fields that are
 * refused, pairing each with a piece of its error line and a check that the default survived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/UiTemplateFields.h"
#include "game/services/Util.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using testing_support::PrintTo;

// The test resources (atlas "Kit", window "SampleWindow") and the UI components registered.
class UiTemplateFields : public ::testing::Test {
protected:
    // The world member is declared further down but is constructed before this body runs, so its
    // services can be filled here.
    UiTemplateFields()
    {
        // The codec goes in first because the resource store is built with its address. Provide
        // hands back a reference to the stored codec, which is what that address is taken from.
        const auto& codec = world.Services().Provide<engine::ImageCodec>(std::make_unique<engine::StbImageCodec>());
        world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(
            std::vector<std::filesystem::path>{testing_support::TestResources()}, &codec));
        // Comes before a test body can instantiate anything, so the component types named in a
        // template already have readers.
        RegisterUiComponents();
    }

    // Fetches a component for a test that cannot go on without it. An empty path means the root
    // itself, and "Panel/imgCoin" goes down two levels from it. A failed lookup is recorded with
    // its path and then thrown, because a returned reference cannot stand for "not found".
    template <class T>
    T& Part(const GameObject& root, std::string_view path)
    {
        T* found = Util::GetChildControl<T>(root, path);
        EXPECT_NE(found, nullptr) << path;
        // ASSERT_NE would need a function returning void, so the test is stopped by an exception
        // instead, which gtest reports as a failure of the running test.
        if (!found)
            throw std::runtime_error("missing part");
        return *found;
    }

    engine::World world;
};

TEST_F(UiTemplateFields, WindowTemplateBuildsACanvasWithItsParts)
{
    // Capturing starts before the load, so errors from loading count as well as those from
    // building.
    LogCapture log;
    const auto window = LocalAssetMgr::Instance().Load_UI("SampleWindow");
    ASSERT_NE(window, nullptr);
    GameObject& root = engine::Instantiate(*window);
    // gtest evaluates the streamed text only when the check fails. With an empty log, front() is
    // therefore not called on an empty list.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Lines().front().text;

    // The empty path reads components on the window's root object.
    EXPECT_EQ(Part<engine::Canvas>(root, "").SortingOrder(), 30);
    EXPECT_EQ(Part<engine::CanvasScaler>(root, "").MatchWidthOrHeight(), 1.0f);
    EXPECT_EQ(Part<engine::CanvasScaler>(root, "").MatchMode(), engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(Part<engine::RectTransform>(root, "").AnchorMax(), Vector2(1, 1));

    auto& panelRect = Part<engine::RectTransform>(root, "Panel");
    EXPECT_EQ(panelRect.Pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(panelRect.SizeDelta(), Vector2(880, 1200));
    EXPECT_EQ(panelRect.AnchoredPosition(), Vector2(0, 40));
    auto& group = Part<engine::CanvasGroup>(root, "Panel");
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.Interactable());
    auto& panel = Part<engine::Image>(root, "Panel");
    EXPECT_EQ(panel.GetSprite(), nullptr);
    // The expected alpha is a byte over 255, here 230 / 255 or about 0.902. The division is
    // inexact in floating point, hence the small tolerance.
    EXPECT_NEAR(panel.GetColor().a, 230.0f / 255.0f, 1e-6f);

    auto& coin = Part<engine::Image>(root, "Panel/imgCoin");
    // Stops the test on null. Otherwise the next comparison would also pass if the template and
    // the manager both gave no sprite.
    ASSERT_NE(coin.GetSprite(), nullptr);
    // Compares pointers, not contents: the template field and a direct request for the same atlas
    // and name must yield the very same sprite object.
    EXPECT_EQ(coin.GetSprite(), LocalAssetMgr::Instance().Load_UISprite("Kit", "coin"));
    EXPECT_EQ(coin.GetType(), engine::Image::Type::Filled);
    EXPECT_EQ(coin.GetFillMethod(), engine::Image::FillMethod::Radial360);
    EXPECT_EQ(coin.FillAmount(), 0.25f);
    EXPECT_TRUE(coin.PreserveAspect());

    auto& title = Part<engine::Text>(root, "Panel/txtTitle");
    // The markup stays in the stored text; the component keeps the string as given, with rich text
    // switched on.
    EXPECT_EQ(title.GetText(), "Day <color=#FFD700>1</color>");
    EXPECT_EQ(title.FontSize(), 56.0f);
    EXPECT_EQ(title.Alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(title.GetColor(), Color(0.2f, 0.25f, 0.3f, 1));
    EXPECT_FALSE(title.Wrap());
    EXPECT_TRUE(title.RichText());
    EXPECT_EQ(title.LineSpacing(), 1.2f);
    auto& outline = Part<engine::Outline>(root, "Panel/txtTitle");
    EXPECT_EQ(outline.EffectDistance(), Vector2(2, -2));
    // Again a byte over 255: 128 / 255 is about 0.502, not exactly one half.
    EXPECT_NEAR(outline.EffectColor().a, 128.0f / 255.0f, 1e-6f);

    auto& button = Part<engine::Button>(root, "Panel/btnOK");
    EXPECT_FALSE(button.Interactable());
    EXPECT_NEAR(button.GetTints().pressed.r, 0.8f, 1e-6f);
    EXPECT_NEAR(button.GetTints().disabled.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(Part<engine::Image>(root, "Panel/btnOK").GetSprite()->name, "button");
    // The component is there but holds no triggers.
    EXPECT_TRUE(Part<engine::EventTrigger>(root, "Panel/btnOK").Triggers().empty());
    EXPECT_FALSE(button.Click());  // not interactable

    auto& raw = Part<engine::RawImage>(root, "Panel/rawPhoto");
    EXPECT_EQ(raw.Texture(), "Atlas/Kit");
    // Half the width and the full height of the texture.
    EXPECT_EQ(raw.UvRect().size, Vector2(0.5f, 1));
    EXPECT_FALSE(raw.RaycastTarget());
}

// One component with faulty fields: each is an error line naming it, and the component keeps
// the value it had.
struct FieldFault {
    // Gives the case its readable test name through CaseName. gtest wants such names unique within
    // the suite and made of letters, digits and underscores.
    const char* name;
    // The type name without quotes; the test adds them when it composes the JSON.
    std::string component;
    std::string fields;  // JSON object text
    std::string error;   // a piece of the one error line
    // True when the component exists and still holds its default in the field under test.
    std::function<bool(const GameObject&)> unchanged;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class UiTemplateFieldFaults : public UiTemplateFields, public ::testing::WithParamInterface<FieldFault> {};

TEST_P(UiTemplateFieldFaults, AreErrorLinesAndLeaveTheDefault)
{
    const FieldFault& c = GetParam();
    // Composes a template with one component. PivotNotAPair gives {"name": "element",
    // "components": [{"type": "RectTransform", "fields": {"pivot": [1, 2, 3]}}]}. The fields text
    // is pasted in as it stands, so it has to be a valid JSON object itself.
    const std::string text = R"({"name": "element", "components": [{"type": ")" + c.component +
                             R"(", "fields": )" + c.fields + "}]}";
    const auto json = engine::JsonValue::Parse(text);
    // A slip in a case's own JSON stops here with the parser's message and is not mistaken for a
    // field error.
    ASSERT_TRUE(json.Ok()) << json.Error();
    const auto source = engine::Template::FromJson(*json, "ui/Test", "Test.json");
    // Capturing starts after the template is made, so the lines collected below come from
    // instantiating it.
    LogCapture log;
    GameObject& object = engine::Instantiate(*source);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error)
            errors.push_back(line.text);
    // Has to stop the test: the failure message below calls errors.back(), which needs at least
    // one entry.
    ASSERT_FALSE(errors.empty());
    // One line containing the expected piece is enough. Further error lines beside it do not fail
    // the case.
    bool named = false;
    for (const auto& e : errors)
        named = named || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(named) << errors.back();
    // A refused field does not stop the build: Instantiate still returns an object that can be
    // inspected.
    EXPECT_TRUE(c.unchanged(object));
}

// Turns a check on one component type into a check on the whole object. T cannot be deduced from a
// lambda, so callers write it out, and their const auto& parameter then becomes const T&. An
// object without the component gives false, so a component that was never added does not pass as
// unchanged.
template <class T>
std::function<bool(const GameObject&)> Has(std::function<bool(const T&)> check)
{
    // The check is captured by copy because the returned function outlives this call.
    return [check](const GameObject& o) {
        const T* component = o.GetComponent<T>();
        return component && check(*component);
    };
}

// The cases cover wrong JSON kinds, wrong list lengths, numbers out of range, unknown enum or tint
// names, misspelt fields and unusable sprite references. The expected defaults are written out
// here, so changing a component's default means changing its case. "anchormin" differs from the
// real field in one capital letter, and that is enough for it to be reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTemplateFieldFaults,
    ::testing::Values(
        FieldFault{"PivotNotAPair", "RectTransform", R"({"pivot": [1, 2, 3]})", "field 'pivot': expected [x, y]",
                   Has<engine::RectTransform>([](const auto& r) { return r.Pivot() == Vector2(0.5f, 0.5f); })},
        FieldFault{"SizeAsText", "RectTransform", R"({"sizeDelta": "big"})", "field 'sizeDelta'",
                   Has<engine::RectTransform>([](const auto& r) { return r.SizeDelta() == Vector2(100, 100); })},
        FieldFault{"MisspeltField", "RectTransform", R"({"anchormin": [0, 0]})", "anchormin",
                   Has<engine::RectTransform>([](const auto& r) { return r.AnchorMin() == Vector2(0.5f, 0.5f); })},
        FieldFault{"SortingOrderFraction", "Canvas", R"({"sortingOrder": 1.5})", "field 'sortingOrder'",
                   Has<engine::Canvas>([](const auto& c) { return c.SortingOrder() == 0; })},
        FieldFault{"ZeroResolution", "CanvasScaler", R"({"referenceResolution": [0, 1920]})",
                   "field 'referenceResolution'",
                   Has<engine::CanvasScaler>([](const auto& s) { return s.ReferenceResolution() == Vector2(1080, 1920); })},
        FieldFault{"UnknownMatchMode", "CanvasScaler", R"({"screenMatchMode": "Fit"})",
                   "unknown name 'Fit'; one of MatchWidthOrHeight, Expand",
                   Has<engine::CanvasScaler>([](const auto& s) {
                       // The default mode; the refused name must not switch it to Expand, the
                       // other mode listed in the error.
                       return s.MatchMode() == engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
                   })},
        FieldFault{"AlphaAsText", "CanvasGroup", R"({"alpha": "half"})", "field 'alpha'",
                   Has<engine::CanvasGroup>([](const auto& g) { return g.Alpha() == 1.0f; })},
        FieldFault{"UnknownAlignment", "Text", R"({"alignment": "Centre"})", "unknown name 'Centre'; one of UpperLeft",
                   Has<engine::Text>([](const auto& label) { return label.Alignment() == engine::TextAnchor::UpperLeft; })},
        FieldFault{"NegativeFontSize", "Text", R"({"fontSize": -4})", "field 'fontSize': must be above 0",
                   Has<engine::Text>([](const auto& label) { return label.FontSize() == 32.0f; })},
        FieldFault{"BadColour", "Text", R"({"color": "#12"})", "field 'color'",
                   Has<engine::Text>([](const auto& label) { return label.GetColor() == Color::White(); })},
        FieldFault{"UnknownImageType", "Image", R"({"type": "Tiled"})", "unknown name 'Tiled'",
                   Has<engine::Image>([](const auto& i) { return i.GetType() == engine::Image::Type::Simple; })},
        FieldFault{"SpriteWithoutAtlas", "Image", R"({"sprite": "coin"})", "expected \"atlas/sprite\"",
                   Has<engine::Image>([](const auto& i) { return i.GetSprite() == nullptr; })},
        FieldFault{"SpriteAsNumber", "Image", R"({"sprite": 3})", "field 'sprite'",
                   Has<engine::Image>([](const auto& i) { return i.GetSprite() == nullptr; })},
        FieldFault{"MissingSprite", "Image", R"({"sprite": "Kit/gem"})", "no sprite 'Kit/gem'",
                   Has<engine::Image>([](const auto& i) { return i.GetSprite() == nullptr; })},
        FieldFault{"UvRectShort", "RawImage", R"({"uvRect": [0, 0, 1]})", "field 'uvRect'",
                   Has<engine::RawImage>([](const auto& r) { return r.UvRect().size == Vector2(1, 1); })},
        FieldFault{"TintsAsList", "Button", R"({"tints": ["#FFFFFF"]})", "field 'tints'",
                   Has<engine::Button>([](const auto& b) { return b.GetTints().normal == Color::White(); })},
        FieldFault{"UnknownTint", "Button", R"({"tints": {"hover": "#FF0000"}})", "unknown tint 'hover'",
                   Has<engine::Button>([](const auto& b) { return b.GetTints().normal == Color::White(); })},
        FieldFault{"OutlineDistanceText", "Outline", R"({"effectDistance": "1,1"})", "field 'effectDistance'",
                   Has<engine::Outline>([](const auto& o) { return o.EffectDistance() == Vector2(1, -1); })},
        FieldFault{"FieldsOnEventTrigger", "EventTrigger", R"({"onClick": "x"})", "onClick",
                   Has<engine::EventTrigger>([](const auto& e) { return e.Triggers().empty(); })}),
    testing_support::CaseName<FieldFault>);

// The fixture's constructor has registered the readers once already, so the call in this test is
// the second. A coin sprite that still arrives shows that the repeat did not drop the sprite
// field.
TEST_F(UiTemplateFields, RegisteringAgainKeepsTheSpriteField)
{
    RegisterUiComponents();
    const auto window = LocalAssetMgr::Instance().Load_UI("SampleWindow");
    ASSERT_NE(window, nullptr);
    GameObject& root = engine::Instantiate(*window);
    EXPECT_NE(Part<engine::Image>(root, "Panel/imgCoin").GetSprite(), nullptr);
}

} // namespace
} // namespace game
