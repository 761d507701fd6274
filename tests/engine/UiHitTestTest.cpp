/*
 * Drives the UI event system with scripted pointer frames and checks which control gets the press,
 * the click and the tint or squeeze. HitTests puts two overlapping buttons on the fixture's
 * canvas, and both append their name to one shared list when clicked, so a test reads the outcome
 * from that list. A click takes two Process calls, a press frame and then a release frame, with
 * points given in canvas units and converted to screen pixels. HitTable runs one check over many
 * scene variations, and the later tests feed frames singly to look at the state in between.
 * Squeeze animation also needs World::Tick, since Process alone does not advance it.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

// Two overlapping buttons: "back" first, "front" after it (so in front), overlapping in the middle.
class HitTests : public testing::UiFixture {
public:
    // Both buttons span y 860 to 1060. The back one covers x 200 to 600 and the front one 400 to
    // 800, so x = 500 lies on both and x = 250 on the back one alone.
    HitTests()
    {
        back = &Element("back", {400, 960}, {400, 200});
        front = &Element("front", {600, 960}, {400, 200});
        for (GameObject* o : {back, front}) {
            o->AddComponent<Image>();
            // The object pointer is captured by value, as the loop variable is gone by the time a
            // click arrives.
            o->AddComponent<Button>().OnClick().AddListener([this, o] { clicks.push_back(o->Name()); });
        }
    }

    // The two frames share one position, so press and release meet the same target. Canvas point
    // (250, 960) becomes screen pixel (125, 480).
    void Tap(Vector2 canvasPoint)
    {
        const Vector2 at = ToScreen(canvasPoint);
        events.Process(world, {true, false, at});
        events.Process(world, {false, true, at});
    }

    GameObject* back = nullptr;
    GameObject* front = nullptr;
    UiEventSystem events;
    std::vector<std::string> clicks;
};

// One row of the table: a change to the scene, a tap, and the names expected in the click list, in
// order.
struct HitCase {
    const char* name;
    Vector2 point;
    // Runs before the tap; null leaves the two buttons as the constructor made them. It receives
    // the fixture itself, which is why the members of HitTests are public.
    std::function<void(HitTests&)> setup;
    std::vector<std::string> clicks;
};

class HitTable : public HitTests, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, ClicksReachTheFrontMostTarget)
{
    if (GetParam().setup)
        GetParam().setup(*this);
    Tap(GetParam().point);
    EXPECT_EQ(clicks, GetParam().clicks);
}

using Strings = std::vector<std::string>;
// All rows but two tap (500, 960), where both buttons lie, so the result shows whether the front
// one took the hit, let it through, or swallowed it without a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTable,
    ::testing::Values(
        HitCase{"overlapFrontWins", {500, 960}, nullptr, Strings{"front"}},
        HitCase{"backOnly", {250, 960}, nullptr, Strings{"back"}},
        HitCase{"miss", {500, 1500}, nullptr, Strings{}},
        // A disabled button still takes the hit, so the one behind is not clicked.
        HitCase{"disabledBlocks", {500, 960}, [](HitTests& h) { h.front->GetComponent<Button>()->SetInteractable(false); },
                Strings{}},
        HitCase{"notRaycastTargetPassesThrough", {500, 960},
                [](HitTests& h) { h.front->GetComponent<Image>()->SetRaycastTarget(false); }, Strings{"back"}},
        HitCase{"inactivePassesThrough", {500, 960}, [](HitTests& h) { h.front->SetActive(false); }, Strings{"back"}},
        // An invisible group still blocks unless it lets raycasts through.
        HitCase{"transparentGroupBlocks", {500, 960},
                [](HitTests& h) { h.front->AddComponent<CanvasGroup>().SetAlpha(0); }, Strings{"front"}},
        HitCase{"groupWithoutRaycastsPassesThrough", {500, 960},
                [](HitTests& h) {
                    auto& g = h.front->AddComponent<CanvasGroup>();
                    g.SetAlpha(0);
                    g.SetBlocksRaycasts(false);
                },
                Strings{"back"}},
        HitCase{"nonInteractableGroupBlocksWithoutClick", {500, 960},
                [](HitTests& h) { h.front->AddComponent<CanvasGroup>().SetInteractable(false); }, Strings{}},
        // A higher canvas is in front of a lower one whatever the scene order.
        HitCase{"higherCanvasInFront", {500, 960},
                [](HitTests& h) {
                    GameObject& top = GameObject::Create("TopCanvas");
                    top.AddComponent<Canvas>().SetSortingOrder(5);
                    // The new canvas needs the same scaling as the first, or the moved button
                    // would not lie under the same screen point.
                    top.AddComponent<CanvasScaler>();
                    // Passing false keeps the button's local placement, so it still covers (500,
                    // 960), now on the canvas with the higher order.
                    h.back->GetTransform().SetParent(&top.GetTransform(), false);
                },
                Strings{"back"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HitTests, ChildGraphicClicksItsParentButton)
{
    GameObject& label = Element("label", {0, 0}, {50, 50}, back);
    label.AddComponent<Image>();
    Tap({200, 960});  // the label sits around the back button's pivot
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

// A press on a control stays the control's through its release frame, so a game reading the same
// pointer can leave it alone; a press on nothing, or on a graphic without a handler, is not taken.
TEST_F(HitTests, APressOnAControlIsTakenUntilTheNextPress)
{
    // An image with no button or trigger, spanning x 450 to 550 and y 1450 to 1550, clear of both
    // buttons.
    GameObject& picture = Element("picture", {500, 1500}, {100, 100});
    picture.AddComponent<Image>();
    EXPECT_FALSE(events.PressTakenByUi());
    Tap({250, 960});
    EXPECT_TRUE(events.PressTakenByUi());
    // A frame with neither press nor release: the answer must outlast the release and change only
    // with a new press.
    events.Process(world, {false, false, ToScreen({250, 960})});
    EXPECT_TRUE(events.PressTakenByUi());
    Tap({500, 1800});
    EXPECT_FALSE(events.PressTakenByUi());
    Tap({500, 1500});
    EXPECT_FALSE(events.PressTakenByUi());
}

// A click needs press and release on the same target. Here the release lands above the buttons,
// and PointerOverUi follows the pointer's current place, not where the press began.
TEST_F(HitTests, ReleaseElsewhereIsNoClick)
{
    events.Process(world, {true, false, ToScreen({250, 960})});
    EXPECT_TRUE(events.PointerOverUi());
    events.Process(world, {false, true, ToScreen({250, 1500})});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(events.PointerOverUi());
}

TEST_F(HitTests, PressTintsTheTargetUntilRelease)
{
    const Image* image = back->GetComponent<Image>();
    events.Process(world, {true, false, ToScreen({250, 960})});
    EXPECT_EQ(image->StateTint(), back->GetComponent<Button>()->GetTints().pressed);
    events.Process(world, {false, true, ToScreen({250, 960})});
    EXPECT_EQ(image->StateTint(), Color::White());
    // The disabled tint is expected at once, with no pointer frame in between.
    back->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), back->GetComponent<Button>()->GetTints().disabled);
}

// The squeeze multiplies the button's own scale instead of replacing it: 2 x 0.9 = 1.8 on x and y,
// and 1 x 0.9 = 0.9 on z. A start other than 1 would expose code that returned to a fixed (1, 1,
// 1).
TEST_F(HitTests, PressedButtonSqueezesQuicklyAndComesBackToItsOwnSize)
{
    back->GetComponent<Button>()->SetPressedScale(0.9f);
    back->GetTransform().SetLocalScale({2, 2, 1});
    const auto scaleAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick();
        return back->GetTransform().LocalScale();
    };
    events.Process(world, {true, false, ToScreen({250, 960})});
    const Vector3 first = scaleAfter(1);
    // After one tick the scale must lie strictly between 2 and 1.8, which shows that the change is
    // gradual rather than a jump.
    EXPECT_LT(first.x, 2.0f);
    EXPECT_GT(first.x, 1.8f);
    // A tenth of a second is past the squeeze's few hundredths.
    EXPECT_EQ(scaleAfter(6), (Vector3{1.8f, 1.8f, 0.9f}));
    events.Process(world, {false, true, ToScreen({250, 960})});
    EXPECT_EQ(scaleAfter(6), (Vector3{2, 2, 1}));

    // Hidden mid-press, it comes back unsqueezed.
    events.Process(world, {true, false, ToScreen({250, 960})});
    // Two ticks leave the button part of the way into its squeeze when it is hidden.
    scaleAfter(2);
    back->SetActive(false);
    // Hiding restores the scale immediately, without a tick. The press is dropped as well: no
    // release was processed, yet the ticks after reactivation do not squeeze it again.
    EXPECT_EQ(back->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    back->SetActive(true);
    EXPECT_EQ(scaleAfter(3), (Vector3{2, 2, 1}));
}

TEST_F(HitTests, ButtonsWithoutASqueezeKeepTheirScale)
{
    events.Process(world, {true, false, ToScreen({250, 960})});
    world.Tick();
    EXPECT_EQ(back->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

// Entries are numbered from 1 in list order: up, down, click, down. The press frame fires both
// down entries, 2 then 4, and the release frame fires up before click, 1 then 3, whatever their
// places in the list.
TEST_F(HitTests, EventTriggerEntriesFireByType)
{
    GameObject& pad = Element("pad", {540, 400}, {200, 200});
    pad.AddComponent<Image>();
    auto& trigger = pad.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (auto type : {EventTrigger::Type::PointerUp, EventTrigger::Type::PointerDown, EventTrigger::Type::PointerClick,
                      EventTrigger::Type::PointerDown}) {
        trigger.Triggers().push_back({type, {}});
        const int index = static_cast<int>(trigger.Triggers().size());
        // The entry is looked up again through back() after each push, because a growing vector
        // may move its elements and leave an older reference dangling.
        trigger.Triggers().back().callback.AddListener(
            [&seen, index](const PointerEventData&) { seen.push_back(std::to_string(index)); });
    }
    Tap({540, 400});
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "4", "1", "3"}));
}

// Click reports whether it went through. It refuses when the button is not interactable and also
// when its object is inactive, so only the first of three calls reaches the list.
TEST_F(HitTests, ButtonClickByCodeHonoursInteractable)
{
    Button& button = *back->GetComponent<Button>();
    EXPECT_TRUE(button.Click());
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.SetInteractable(true);
    back->SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
}

// The key is an address used for identity; the value stored there plays no part. The first
// listener removes itself while the event is running, and the second must still be called in that
// same pass, giving a = 1 and b = 2 after two invokes.
TEST(UiEventListeners, RemoveByKeyAndSnapshotDuringInvoke)
{
    UiEvent<> event;
    int a = 0, b = 0;
    const int keyA = 0;
    event.AddListener([&] { ++a; event.RemoveListener(&keyA); }, &keyA);
    event.AddListener([&] { ++b; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The remaining listener was added without a key, so a null key must not be taken as a match
    // for it.
    event.RemoveListener(nullptr);  // a null key removes nothing
    EXPECT_EQ(event.ListenerCount(), 1u);
}

} // namespace
} // namespace engine
