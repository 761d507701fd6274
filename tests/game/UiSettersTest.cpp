/*
 * Checks the setters for interface elements: sprites, labels for numbers and dates, colour
 * channels and event listeners. A fixture first builds a world with an image codec and resources,
 * then an object with a rectangle and an image; the parameterised suites derive from it, so every
 * case starts from the same state. Tests call the helpers of ToolMgr or Util and read the result
 * back from the component, the captured log or the listeners that ran. Sprite and text helpers are
 * also given null and destroyed components.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/stb/StbImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ToolMgr.h"
#include "game/services/Util.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using engine::Color;
using engine::EventTrigger;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using testing_support::PrintTo;

// A world whose resources hold the test atlas "Kit" (button 32 x 16, coin 16 x 16).
class UiSetters : public ::testing::Test {
protected:
    // The codec is provided first because Resources receives its address. The rectangle gets 200 x
    // 80, which matches no sprite in the atlas, so a change to native size is visible.
    UiSetters()
    {
        const auto& codec = world.Services().Provide<engine::ImageCodec>(std::make_unique<engine::StbImageCodec>());
        world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(
            std::vector<std::filesystem::path>{testing_support::TestResources()}, &codec));
        rect.SetFixed({0.5f, 0.5f}, {200, 80});
    }

    // Must stay the first member: the objects below are created in this world, and members are
    // initialised in order of declaration and destroyed in reverse.
    engine::World world;
    GameObject& object = GameObject::Create("imgIcon");
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    engine::Image& image = object.AddComponent<engine::Image>();
};

struct SetterSpriteCase {
    const char* name;
    std::string atlas;
    std::string sprite;
    bool setNative;
    bool found;
    Vector2 size;  // of the rectangle afterwards
};

// WithParamInterface adds the parameter without a second base of type Test, which TestWithParam
// would bring in beside the fixture.
class SetSpriteCases : public UiSetters, public ::testing::WithParamInterface<SetterSpriteCase> {};

TEST_P(SetSpriteCases, SetsOrClearsTheSpriteAndSizesOnRequest)
{
    const SetterSpriteCase& c = GetParam();
    ToolMgr::SetSprite(&image, "button", "Kit", false);  // an earlier sprite that must not survive
    LogCapture log;
    // The sprite name comes before the atlas name here, the reverse of the order in the case
    // struct.
    ToolMgr::SetSprite(&image, c.sprite, c.atlas, c.setNative);
    EXPECT_EQ(image.GetSprite() != nullptr, c.found);
    if (c.found) {
        EXPECT_EQ(image.GetSprite()->name, c.sprite);
    }
    EXPECT_EQ(rect.SizeDelta(), c.size);
    if (c.found) {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Load_UISprite: sprite = Atlas/" + c.atlas + "/" + c.sprite + ", failed!"));
        // The message has no space before the atlas name, so a missing gem reads "setsprite is
        // nullKit/gem".
        EXPECT_TRUE(log.Contains(LogLevel::Error, "setsprite is null" + c.atlas + "/" + c.sprite));
        // One error comes from the failed load and one from the setter.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
}

// The coin takes its own 16 x 16 only when native size is requested and the sprite exists. A
// missing sprite keeps 200 x 80 even on request, as there is no size to take.
INSTANTIATE_TEST_SUITE_P(Cases, SetSpriteCases,
                         ::testing::Values(SetterSpriteCase{"Found", "Kit", "coin", false, true, {200, 80}},
                                           SetterSpriteCase{"FoundNativeSize", "Kit", "coin", true, true, {16, 16}},
                                           SetterSpriteCase{"MissingClears", "Kit", "gem", false, false, {200, 80}},
                                           SetterSpriteCase{"MissingNativeKeepsSize", "Kit", "gem", true, false, {200, 80}},
                                           SetterSpriteCase{"MissingAtlas", "Nope", "coin", false, false, {200, 80}}),
                         testing_support::CaseName<SetterSpriteCase>);

TEST_F(UiSetters, SetSpriteWithoutImageDoesNothing)
{
    LogCapture log;
    ToolMgr::SetSprite(nullptr, "gem", "Kit", true);
    // The pointer used below is still not null after this, so the helper must recognise a
    // destroyed component as well.
    engine::Destroy(object);
    ToolMgr::SetSprite(&image, "coin", "Kit", true);
    // No line of any level is allowed. The missing gem would log errors if it were looked up, so
    // the missing image has to be noticed first.
    EXPECT_EQ(log.Lines().size(), 0u);
}

struct TextCase {
    // A function instead of a value lets one table reach both the float and the date overload of
    // SetText.
    const char* name;
    std::function<void(engine::Text*)> set;
    std::string shown;
};

class SetTextCases : public UiSetters, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SetTextCases, ShowNumbersAndDatesAsLabelsDo)
{
    auto& text = GameObject::Create("txt").AddComponent<engine::Text>();
    GetParam().set(&text);
    EXPECT_EQ(text.GetText(), GetParam().shown);
}

// Floats show up to seven significant digits and no needless decimals: a third gives 0.3333333 and
// 140.0 gives 140. Dates have no leading zeros, and the time 13:05:09 is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetTextCases,
    ::testing::Values(TextCase{"Float", [](engine::Text* label) { Util::SetText(label, 12.5f); }, "12.5"},
                      TextCase{"FloatSevenDigits", [](engine::Text* label) { Util::SetText(label, 1.0f / 3.0f); }, "0.3333333"},
                      TextCase{"WholeFloat", [](engine::Text* label) { Util::SetText(label, 140.0f); }, "140"},
                      TextCase{"Date", [](engine::Text* label) { Util::SetText(label, engine::DateTime{2027, 3, 1, 13, 5, 9}); },
                               "2027-3-1"},
                      TextCase{"DateTwoDigits", [](engine::Text* label) { Util::SetText(label, engine::DateTime{2027, 12, 31}); },
                               "2027-12-31"}),
    testing_support::CaseName<TextCase>);

TEST_F(UiSetters, SetTextWithoutLabelDoesNothing)
{
    Util::SetText(nullptr, 1.5f);
    Util::SetText(nullptr, engine::DateTime{});
    auto& text = GameObject::Create("txt").AddComponent<engine::Text>();
    text.SetText("kept");
    engine::Destroy(text.GetGameObject());
    Util::SetText(&text, 2.0f);
    // The old text proves that the call on the destroyed label wrote nothing.
    EXPECT_EQ(text.GetText(), "kept");
}

struct GraphicCase {
    const char* name;
    std::function<engine::Graphic&(GameObject&)> add;
};

class ColourSetters : public UiSetters, public ::testing::WithParamInterface<GraphicCase> {};

TEST_P(ColourSetters, AlphaAndRgbLeaveTheOtherChannels)
{
    engine::Graphic& graphic = GetParam().add(GameObject::Create("element"));
    // Four different values, so a setter that mixed up two channels would be noticed.
    graphic.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    Util::SetAlpha(graphic, 0.75f);
    EXPECT_EQ(graphic.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.75f));
    Util::SetRGB(graphic, Color(1, 0.5f, 0, 0));  // the colour's alpha is not used
    EXPECT_EQ(graphic.GetColor(), Color(1, 0.5f, 0, 0.75f));
}

// The lambdas spell out their return type because plain deduction would drop the reference and
// return the component by value.
INSTANTIATE_TEST_SUITE_P(
    Graphics, ColourSetters,
    ::testing::Values(GraphicCase{"Image", [](GameObject& o) -> engine::Graphic& { return o.AddComponent<engine::Image>(); }},
                      GraphicCase{"Text", [](GameObject& o) -> engine::Graphic& { return o.AddComponent<engine::Text>(); }},
                      GraphicCase{"RawImage",
                                  [](GameObject& o) -> engine::Graphic& { return o.AddComponent<engine::RawImage>(); }}),
    testing_support::CaseName<GraphicCase>);

TEST_F(UiSetters, OutlineAlphaAndRgbLeaveTheOtherChannels)
{
    auto& outline = object.AddComponent<engine::Outline>();
    // Outline is tested apart because its colour is read through EffectColor. The alpha of 0.5
    // must survive SetRGB, although the colour passed in has alpha 1.
    outline.SetEffectColor({0, 0, 0, 0.5f});
    Util::SetRGB(outline, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(outline.EffectColor(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    Util::SetAlpha(outline, 0.25f);
    EXPECT_EQ(outline.EffectColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));
}

// Fires each event type once and says which actions ran, as "down:a up:b".
std::string Fire(EventTrigger& trigger, std::vector<std::string>& ran)
{
    // Clearing first makes each result describe this round alone. The order of the text follows
    // the calls below, not the order in which listeners were added.
    ran.clear();
    const engine::PointerEventData e;
    trigger.OnPointerDown(e);
    trigger.OnPointerUp(e);
    trigger.OnPointerClick(e);
    std::string joined;
    for (const auto& r : ran)
        joined += (joined.empty() ? "" : " ") + r;
    return joined;
}

TEST_F(UiSetters, AddListenerUsesTheFirstEntryOfTheTypeOrAppendsOne)
{
    auto& trigger = object.AddComponent<EventTrigger>();
    std::vector<std::string> ran;
    // Only the addresses serve as keys for the listeners. The equal values do not matter, since
    // separate objects have separate addresses.
    const int a = 0, b = 0, c = 0;
    Util::AddListener(trigger, EventTrigger::Type::PointerDown, [&](const auto&) { ran.push_back("down:a"); }, &a);
    Util::AddListener(trigger, EventTrigger::Type::PointerClick, [&](const auto&) { ran.push_back("click:b"); }, &b);
    Util::AddListener(trigger, EventTrigger::Type::PointerDown, [&](const auto&) { ran.push_back("down:c"); }, &c);
    // An assertion that stops the test, because the next lines index into the list.
    ASSERT_EQ(trigger.Triggers().size(), 2u);
    EXPECT_EQ(trigger.Triggers()[0].eventID, EventTrigger::Type::PointerDown);
    // The third AddListener joined the existing PointerDown entry, so three listeners share two
    // entries.
    EXPECT_EQ(trigger.Triggers()[0].callback.ListenerCount(), 2u);
    EXPECT_EQ(Fire(trigger, ran), "down:a down:c click:b");
}

TEST_F(UiSetters, RemoveListenerClearsEveryEntryOfTheTypeAndKeepsTheEntries)
{
    auto& trigger = object.AddComponent<EventTrigger>();
    std::vector<std::string> ran;
    const int a = 0, other = 0;
    // Two entries of one type, as a template or other code may leave them.
    trigger.Triggers().push_back({EventTrigger::Type::PointerUp, {}});
    trigger.Triggers().push_back({EventTrigger::Type::PointerUp, {}});
    trigger.Triggers()[0].callback.AddListener([&](const auto&) { ran.push_back("up:a1"); }, &a);
    trigger.Triggers()[1].callback.AddListener([&](const auto&) { ran.push_back("up:a2"); }, &a);
    trigger.Triggers()[1].callback.AddListener([&](const auto&) { ran.push_back("up:other"); }, &other);
    Util::AddListener(trigger, EventTrigger::Type::PointerClick, [&](const auto&) { ran.push_back("click:a"); }, &a);

    // The key is registered in both PointerUp entries, and both must lose it. Stopping at the
    // first match would leave "up:a2" in the result.
    Util::RemoveListener(trigger, EventTrigger::Type::PointerUp, &a);
    EXPECT_EQ(trigger.Triggers().size(), 3u);
    EXPECT_EQ(Fire(trigger, ran), "up:other click:a");  // other types and keys stay

    Util::RemoveListener(trigger, EventTrigger::Type::PointerUp, &other);
    Util::RemoveListener(trigger, EventTrigger::Type::PointerDown, &a);  // no entry: nothing happens
    // Entries stay in the list even when their last listener is gone: two for PointerUp and one
    // for PointerClick.
    EXPECT_EQ(trigger.Triggers().size(), 3u);
    EXPECT_EQ(Fire(trigger, ran), "click:a");
}

} // namespace
} // namespace game
