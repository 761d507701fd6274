/*
 * Drives the window manager with small probe windows and checks the order of their steps, the list
 * of open windows and their place under the root's canvases. A test writes a JSON template first,
 * since the first open, close or instance call loads it and builds the window. The probes append
 * each step to one shared list, which tests clear just before the action they examine. Built
 * windows stay registered in the manager after closing, hidden, while the open list holds names in
 * the order of opening. The later tests cover bad settings, a root built from a template,
 * rebuilding after destruction and closing the topmost closable window.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/WindowTestFixture.h"

namespace window_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using game::WindowMgr;
using testing_support::PrintTo;

// InitCtrl belongs to building the window, the other three steps to opening it. OnPreOpen runs
// while the object is still inactive, so a window can fill in its content before it is seen.
TEST_F(WindowFixture, OpenRunsItsStepsInOrderAndShowsAfterPreOpen)
{
    WriteWindow("ProbeA", R"({"openPos": [5, 6, 0]})");
    Mgr().OpenWindow<ProbeA>();
    ProbeA* window = ProbeA::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"ProbeA.InitCtrl", "ProbeA.OnPreOpen", "ProbeA.InitMsg", "ProbeA.OnOpen"}));
    EXPECT_FALSE(window->shownAtPreOpen);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    EXPECT_TRUE(window->hasOpen);
    EXPECT_EQ(window->GetGameObject().Name(), "Win_ProbeA");
    // The position from the settings is applied as a local one, relative to the canvas the window
    // hangs under.
    EXPECT_EQ(window->GetTransform().LocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"ProbeA"});
}

TEST_F(WindowFixture, CloseRunsItsStepsInOrderAndHides)
{
    WriteWindow("ProbeA", "{}");
    Mgr().OpenWindow<ProbeA>();
    Steps().clear();
    Mgr().CloseWindow<ProbeA>();
    // Handlers go first, so no message reaches a window that is already running its closing steps.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"ProbeA.ClearMsg", "ProbeA.OnPreClose", "ProbeA.OnClose"}));
    // The instance is still there: closing hides the object and keeps it for the next opening. No
    // frame is ticked, because without an animation the close is complete when the call returns.
    EXPECT_FALSE(ProbeA::Instance()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ProbeA::Instance()->hasOpen);
    EXPECT_TRUE(Mgr().openList.empty());
}

TEST_F(WindowFixture, OpeningAnOpenWindowDoesNothing)
{
    WriteWindow("ProbeA", "{}");
    WriteWindow("ProbeB", "{}");
    Mgr().OpenWindow<ProbeA>();
    Mgr().OpenWindow<ProbeB>();
    // ProbeB was opened last and stands in front, so an unwanted move of ProbeA to the front would
    // change this index.
    const int placeA = ProbeA::Instance()->GetTransform().SiblingIndex();
    Steps().clear();
    Mgr().OpenWindow<ProbeA>();
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(ProbeA::Instance()->GetTransform().SiblingIndex(), placeA);
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeA", "ProbeB"}));
}

TEST_F(WindowFixture, ClosingANeverOpenedWindowBuildsItHiddenAndQuietly)
{
    WriteWindow("ProbeA", "{}");
    LogCapture log;
    Mgr().CloseWindow<ProbeA>();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // Asserted before the lookup below, which dereferences whatever the list holds under this
    // name.
    ASSERT_TRUE(Mgr().allList.contains("ProbeA"));
    EXPECT_FALSE(Mgr().allList["ProbeA"]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Mgr().openList.empty());
    // Building is the one step that ran. A window that isn't open goes through none of the closing
    // steps, not even ClearMsg.
    EXPECT_EQ(Steps(), std::vector<std::string>{"ProbeA.InitCtrl"});
}

TEST_F(WindowFixture, InstanceBuildsTheWindowHiddenAndClosed)
{
    WriteWindow("ProbeA", "{}");
    ProbeA* window = ProbeA::Instance();
    ASSERT_NE(window, nullptr);
    // A second call hands back the same object and builds nothing new.
    EXPECT_EQ(ProbeA::Instance(), window);
    EXPECT_FALSE(window->hasOpen);
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->GetTransform().Parent(), &game::UIRootTwoD::Instance()->normalCanvas->GetTransform());
}

TEST_F(WindowFixture, AMissingTemplateOpensNothingAndIsNotLoadedAgain)
{
    LogCapture log;
    Mgr().OpenWindow("NoSuchWindow");
    // The first attempt logs from the inside out: the load fails, then the manager has no window
    // to register, then the opening gives up.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Failed UIPrb_Local from ui/Win_NoSuchWindow",
                                                     "无法获得窗口NoSuchWindow资源！",
                                                     "open window fail window is null NoSuchWindow"}));
    log.Clear();
    Mgr().OpenWindow("NoSuchWindow");
    Mgr().CloseWindow("NoSuchWindow");
    // One line for each of the two calls, and no load error among them: the failed name is
    // remembered in the list of windows, and closing it reports the same way as opening it.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"open window fail window is null NoSuchWindow",
                                                     "open window fail window is null NoSuchWindow"}));
    EXPECT_TRUE(Mgr().openList.empty());
    EXPECT_TRUE(Mgr().allList.contains("NoSuchWindow"));
    EXPECT_EQ(ProbeC::Instance(), nullptr);  // no template for this class either
}

TEST_F(WindowFixture, ATemplateWithoutAWindowClassCountsAsMissing)
{
    m_folder.Write("ui/Win_Bare.json", R"({"name": "Bare"})");
    LogCapture log;
    Mgr().OpenWindow("Bare");
    // There is no load error here, since the template itself was found; it lacks a component of a
    // window class.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"预制上没有挂对应的脚本:Bare", "open window fail window is null Bare"}));
}

TEST_F(WindowFixture, AWindowWithoutSettingsUsesTheDefaultsWithAWarning)
{
    // Written by hand because this template must have the window's component but no WindowInfo.
    m_folder.Write("ui/Win_ProbeA.json", R"({"name": "W", "components": [{"type": "ProbeA"}]})");
    LogCapture log;
    Mgr().OpenWindow<ProbeA>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Window ProbeA has no WindowInfo; it uses the default settings"));
    EXPECT_TRUE(ProbeA::Instance()->hasOpen);
    EXPECT_EQ(ProbeA::Instance()->windowInfo().group, 0);
}

TEST_F(WindowFixture, ASameGroupWindowClosesBeforeTheNewOneFillsIn)
{
    WriteWindow("ProbeA", R"({"group": 3})");
    WriteWindow("ProbeB", R"({"group": 3})");
    WriteWindow("ProbeC", R"({"group": 0})");
    Mgr().OpenWindow<ProbeA>();
    Mgr().OpenWindow<ProbeC>();
    // Building ProbeB ahead keeps its InitCtrl out of the steps compared below.
    ProbeB::Instance();
    Steps().clear();
    Mgr().OpenWindow<ProbeB>();
    // The old window finishes closing completely before the new one runs its first opening step,
    // so the two never have their handlers attached at the same time.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"ProbeA.ClearMsg", "ProbeA.OnPreClose", "ProbeA.OnClose",
                                                 "ProbeB.OnPreOpen", "ProbeB.InitMsg", "ProbeB.OnOpen"}));
    // ProbeA left the list, ProbeC in group 0 was not affected, and ProbeB was added at the end.
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeC", "ProbeB"}));
}

TEST_F(WindowFixture, AGroupZeroWindowClosesNothingButGroupCloseTakesIt)
{
    WriteWindow("ProbeA", R"({"group": 0})");
    WriteWindow("ProbeB", R"({"group": 0})");
    WriteWindow("ProbeC", R"({"group": 2})");
    Mgr().OpenWindow<ProbeA>();
    Mgr().OpenWindow<ProbeB>();
    Mgr().OpenWindow<ProbeC>();
    // All three are open: sharing group 0 does not make windows exclude each other as sharing
    // group 3 does above.
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeA", "ProbeB", "ProbeC"}));
    // An explicit close by group treats 0 like any other number and takes both of its windows.
    Mgr().CloseGroupWindow(0);
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"ProbeC"});
    const std::vector<WindowMgr::OpenWindowEntry> open = Mgr().OpenWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].name, "ProbeC");
    EXPECT_EQ(open[0].group, 2);
}

TEST_F(WindowFixture, OpeningMovesTheWindowInFrontOfItsSiblings)
{
    WriteWindow("ProbeA", "{}");
    WriteWindow("ProbeB", "{}");
    // ProbeA is built first, so ProbeB is the last child until the opening moves ProbeA behind it
    // in the child order, which is the front on screen.
    ProbeA::Instance();
    ProbeB::Instance();
    Mgr().OpenWindow<ProbeA>();
    const engine::Transform& canvas = game::UIRootTwoD::Instance()->normalCanvas->GetTransform();
    EXPECT_EQ(canvas.GetChild(canvas.ChildCount() - 1), &ProbeA::Instance()->GetTransform());
}

struct PlaceCase {
    const char* name;
    // A piece of raw JSON pasted into the template: names carry their own quotes, while a number
    // stands bare.
    const char* type;
    int canvas;  // index of the canvas in the root, -1 for none
};

class WindowPlacement : public WindowFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WindowPlacement, GoesUnderTheCanvasOfItsTypeKeepingItsLocalPlacement)
{
    const PlaceCase& c = GetParam();
    m_folder.Write("ui/Win_ProbeA.json",
                   std::string(R"({"name": "W", "transform": {"position": [3, 4, 0], "scale": [2, 2, 2]},
                        "components": [{"type": "WindowInfo", "fields": {"windowType": )") +
                       c.type + R"(}}, {"type": "ProbeA"}]})");
    ProbeA* window = ProbeA::Instance();
    ASSERT_NE(window, nullptr);
    const game::UIRootTwoD& root = *game::UIRootTwoD::Instance();
    // The order must match the indices in the cases: 0 normal, 1 modal, 2 tips, 3 system.
    const engine::Canvas* canvases[] = {root.normalCanvas.Get(), root.modalCanvas.Get(), root.tipCanvas.Get(),
                                        root.systemCanvas.Get()};
    // A type with no canvas still gives a window, but one without a parent.
    if (c.canvas < 0)
        EXPECT_EQ(window->GetTransform().Parent(), nullptr);
    else
        EXPECT_EQ(window->GetTransform().Parent(), &canvases[c.canvas]->GetTransform());
    // Hanging the window under its canvas must keep the local values from the template and not
    // recompute them to preserve a world position.
    EXPECT_EQ(window->GetTransform().LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(window->GetTransform().LocalScale(), Vector3(2, 2, 2));
}

// The number 1 leads to the same canvas as the name Modal, and 7 matches none of the types, hence
// -1.
INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacement,
                         ::testing::Values(PlaceCase{"Normal", R"("Normal")", 0}, PlaceCase{"Modal", R"("Modal")", 1},
                                           PlaceCase{"Tips", R"("Tips")", 2}, PlaceCase{"System", R"("System")", 3},
                                           PlaceCase{"ByNumber", "1", 1}, PlaceCase{"OutOfRange", "7", -1}),
                         testing_support::CaseName<PlaceCase>);

TEST_F(WindowFixture, TheRootHasItsFourCanvasesBackToFront)
{
    const game::UIRootTwoD& root = *game::UIRootTwoD::Instance();
    const engine::Canvas* canvases[] = {root.normalCanvas.Get(), root.modalCanvas.Get(), root.tipCanvas.Get(),
                                        root.systemCanvas.Get()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(canvases[i], nullptr) << i;
        if (i > 0) {
            // Strictly less, because equal sorting orders would not settle which canvas is in
            // front.
            EXPECT_LT(canvases[i - 1]->SortingOrder(), canvases[i]->SortingOrder()) << i;
        }
    }
    EXPECT_EQ(&root.GetGameObject().GetScene(), &m_world.Scenes().PersistentScene());
}

TEST_F(WindowFixture, ASecondRootRemovesItselfAndTheFirstStays)
{
    game::UIRootTwoD* first = game::UIRootTwoD::Instance();
    LogCapture log;
    game::UIRootTwoD& second = game::UIRootTwoD::CreateDefault();
    const engine::Ref<game::UIRootTwoD> secondRef(&second);
    // A Ref reads false once its object is destroyed. No frame is ticked here, so the second root
    // must already count as gone when its creation returns.
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(log.Contains(LogLevel::Info, " UIRoot2D Already Awaked !!! "));
    EXPECT_EQ(game::UIRootTwoD::Instance(), first);
}

} // namespace
} // namespace window_test

namespace window_test {
namespace {

TEST_F(WindowFixture, ASettingNameThatIsNoneOfTheNamesIsAnErrorLineAndTheDefaultStays)
{
    WriteWindow("ProbeA", R"({"windowType": "Sideways", "animType": "Fade", "group": 2})");
    LogCapture log;
    ProbeA* window = ProbeA::Instance();
    ASSERT_NE(window, nullptr);
    // One line for each of the two unknown names.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(window->windowInfo().windowType, game::WindowType::Normal);
    EXPECT_EQ(window->windowInfo().animType, game::OpenAnimType::None);
    // A bad field does not stop the reading: the group in the same block is still taken.
    EXPECT_EQ(window->windowInfo().group, 2);
}

// The root can come from a template too, its canvases named by path.
TEST(UIRootTwoDTemplate, TakesItsCanvasesFromTheTemplate)
{
    // Declared first so that it is destroyed last, after the resources and the folder that the
    // test uses with it.
    engine::World world;
    testing_support::TempFolder folder;
    testing_support::RegisterUiTestReaders();
    // Registration comes before the load, which has to turn the component names in the JSON into
    // types.
    game::RegisterUiFrameworkComponents();
    folder.Write("ui/UIRoot.json", R"({"name": "UIRoot",
        "components": [{"type": "UIRootTwoD", "fields": {"normalCanvas": "A", "modalCanvas": "B",
                                                          "tipCanvas": "C", "systemCanvas": "D"}}],
        "children": [{"name": "A", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}]},
                     {"name": "B", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}]},
                     {"name": "C", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}]},
                     {"name": "D", "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}]}]})");
    engine::Resources resources({folder.Path()});
    LogCapture log;
    engine::Instantiate(*resources.Load<engine::Template>("ui/UIRoot"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    game::UIRootTwoD* root = game::UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    // The name C proves that this is the canvas from the template and not one of a default root.
    EXPECT_EQ(root->CanvasOf(game::WindowType::Tips)->GetGameObject().Name(), "C");
    EXPECT_EQ(root->CanvasOf(game::WindowType::System)->SortingOrder(), 3);
    // A value outside the four canvas types gives null, which is how a window of an unknown type
    // ends up without a parent.
    EXPECT_EQ(root->CanvasOf(static_cast<game::WindowType>(4)), nullptr);
}

} // namespace
} // namespace window_test

namespace window_test {
namespace {

// A World that ends takes its windows with it; the next one builds them again.
TEST_F(WindowFixture, AWindowWhoseObjectIsGoneIsBuiltAgainClosed)
{
    WriteWindow("ProbeA", "{}");
    Mgr().OpenWindow<ProbeA>();
    // Destroyed while open and never closed, so the manager still has to deal with the old entry
    // at the next opening.
    engine::Destroy(ProbeA::Instance()->GetGameObject());
    Tick(1);
    Mgr().OpenWindow<ProbeA>();
    ProbeA* rebuilt = ProbeA::Instance();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->hasOpen);
    // Exactly one entry: the old one must neither make the manager take the window for open nor
    // stay beside the new one.
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"ProbeA"});
}

} // namespace
} // namespace window_test

namespace window_test {
namespace {

// Escape closes the most recent window that closes on a tap outside it, and only such windows.
TEST_F(WindowFixture, EscapeClosesTheTopClosableWindowOnly)
{
    // Each in a group of its own: opening a window closes the others of its group.
    WriteWindow("ProbeA", R"({"closeOnEmpty": true, "group": 5})");
    WriteWindow("ProbeB", R"({"group": 6})");
    WriteWindow("ProbeC", R"({"closeOnEmpty": true, "group": 7})");
    Mgr().OpenWindow<ProbeA>();
    Mgr().OpenWindow<ProbeC>();
    // Opened last, so it is on top, yet it does not close on an outside tap. The calls below must
    // look past it: the first takes ProbeC, the second ProbeA.
    Mgr().OpenWindow<ProbeB>();
    EXPECT_TRUE(Mgr().CloseTopClosable());
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeA", "ProbeB"}));
    EXPECT_TRUE(Mgr().CloseTopClosable());
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"ProbeB"});
    // With just ProbeB left nothing qualifies, so the call returns false and leaves the list
    // alone.
    EXPECT_FALSE(Mgr().CloseTopClosable());
    EXPECT_EQ(Mgr().openList, std::vector<std::string>{"ProbeB"});
}

} // namespace
} // namespace window_test
