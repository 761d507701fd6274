/*
 * Checks where the window manager puts a window's mask and its empty-area close layer among their
 * siblings, and which buttons it finds by path. Each test writes JSON layouts for probe windows
 * before it first asks for those windows, then opens, closes or clicks them. Order on screen is
 * read from sibling indexes, where a lower index lies further behind. The lookup cases share one
 * layout and differ only in the path and the expected error.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/WindowTestFixture.h"

namespace window_test {
namespace {

using game::WindowMgr;
using testing_support::PrintTo;

const engine::Transform& NormalCanvas() { return game::UIRootTwoD::Instance()->normalCanvas->GetTransform(); }

// Looks at direct children only and does not ask whether they are active, so a hidden mask counts
// too.
int CountChildrenNamed(const engine::Transform& parent, const std::string& name)
{
    int count = 0;
    for (int i = 0; i < parent.ChildCount(); ++i)
        count += parent.GetChild(i)->GetGameObject().Name() == name ? 1 : 0;
    return count;
}

TEST_F(WindowFixture, TheMaskLiesDirectlyBelowTheWindowAfterEveryOpen)
{
    WriteWindow("ProbeA", R"({"mask": true})");
    WriteWindow("ProbeB", "{}");
    WriteWindow("ProbeC", "{}");
    Mgr().OpenWindow<ProbeA>();
    // This reference is used across the close and the reopening, which relies on a closed window
    // being kept, not destroyed.
    ProbeA& window = *ProbeA::Instance();
    ASSERT_TRUE(window.mask);
    EXPECT_EQ(window.mask->Name(), "Mask");
    EXPECT_EQ(window.mask->GetTransform().Parent(), &NormalCanvas());
    EXPECT_EQ(window.mask->GetTransform().SiblingIndex(), window.GetTransform().SiblingIndex() - 1);
    EXPECT_TRUE(window.mask->ActiveSelf());

    Mgr().OpenWindow<ProbeB>();
    Mgr().CloseWindow<ProbeA>();
    EXPECT_FALSE(window.mask->ActiveSelf()) << "hidden when the close completes";
    // With A closed, B and C lie above it: mask, A, B, C. Reopening must give B, C, mask, A. If
    // only the window moved to the end, its index would be 3 and the mask's still 0, not 2.
    Mgr().OpenWindow<ProbeC>();
    Mgr().OpenWindow<ProbeA>();
    EXPECT_EQ(window.mask->GetTransform().SiblingIndex(), window.GetTransform().SiblingIndex() - 1);
    EXPECT_EQ(window.GetTransform().SiblingIndex(), NormalCanvas().ChildCount() - 1);
    EXPECT_TRUE(window.mask->ActiveSelf());
    EXPECT_EQ(CountChildrenNamed(NormalCanvas(), "Mask"), 1) << "made once, then reused";
}

TEST_F(WindowFixture, AWindowWithoutMaskGetsNone)
{
    WriteWindow("ProbeA", "{}");
    Mgr().OpenWindow<ProbeA>();
    EXPECT_FALSE(ProbeA::Instance()->mask);
    EXPECT_EQ(CountChildrenNamed(NormalCanvas(), "Mask"), 0);
}

TEST_F(WindowFixture, TheEmptyAreaCloseLayerLiesBehindTheContentAndCloses)
{
    m_folder.Write("ui/Win_ProbeA.json", R"({"name": "W", "layer": 5,
        "components": [{"type": "WindowInfo", "fields": {"closeOnEmpty": true, "closeAnimType": "Alpha", "animTime": 0.25}},
                       {"type": "ProbeA"}],
        "children": [{"name": "content"}]})");
    ProbeA& window = *ProbeA::Instance();
    ASSERT_TRUE(window.emptyClose);
    EXPECT_EQ(window.emptyClose->Name(), "EmptyClose");
    EXPECT_EQ(window.emptyClose->Layer(), 5);
    EXPECT_EQ(window.GetTransform().GetChild(0), &window.emptyClose->GetTransform());
    EXPECT_EQ(window.GetTransform().GetChild(1)->GetGameObject().Name(), "content");

    Mgr().OpenWindow<ProbeA>();
    auto button = Mgr().FindButton("ProbeA/EmptyClose");
    ASSERT_TRUE(button) << button.Error();
    EXPECT_TRUE((*button)->Click());
    // Closing has two stages: hasOpen drops within the click, while the object stays active until
    // the fade ends.
    EXPECT_FALSE(window.hasOpen);
    EXPECT_TRUE(window.GetGameObject().ActiveSelf()) << "still fading out";
    // Drops what the first click recorded, so an entry found below can come only from the second.
    Steps().clear();
    (*button)->Click();
    EXPECT_TRUE(Steps().empty()) << "a click while closing does nothing";
    Tick(20);
    EXPECT_FALSE(window.GetGameObject().ActiveSelf());
}

struct FindCase {
    const char* name;
    // A window name, then child names or #index, counted from 0 with hidden children included.
    const char* path;
    const char* error;  // empty: found
};

class FindButton : public WindowFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindButton, FindsOnlyAShownInteractableButtonOfAnOpenWindow)
{
    const FindCase& c = GetParam();
    m_folder.Write("ui/Win_ProbeA.json", R"({"name": "W",
        "components": [{"type": "WindowInfo", "fields": {}}, {"type": "ProbeA"}],
        "children": [
          {"name": "list", "children": [
             {"name": "item", "active": false, "children": [{"name": "btnGet", "components": [{"type": "Button"}]}]},
             {"name": "item", "children": [{"name": "btnGet", "components": [{"type": "Button"}]}]}]},
          {"name": "btnOff", "components": [{"type": "Button", "fields": {"interactable": false}}]},
          {"name": "btnHidden", "active": false, "components": [{"type": "Button"}]},
          {"name": "txt"}]})");
    WriteWindow("ProbeB", "{}");
    // Makes ProbeB without opening it, so its row tests a window that exists but is closed; Nobody
    // has none at all, and both give the same error.
    ProbeB::Instance();
    Mgr().OpenWindow<ProbeA>();
    const auto found = Mgr().FindButton(c.path);
    if (std::string(c.error).empty()) {
        ASSERT_TRUE(found) << found.Error();
        const engine::Transform& list = *ProbeA::Instance()->GetTransform().Find("list");
        // Compares addresses: both items hold a btnGet, and only the second one's is the right
        // answer.
        EXPECT_EQ(&(*found)->GetTransform(), list.GetChild(1)->Find("btnGet"));
    } else {
        ASSERT_FALSE(found);
        EXPECT_EQ(found.Error(), c.error);
    }
}

// In HiddenTemplate the button itself is active but its parent item is not, which is enough to
// hide it. ByNameTakesTheFirst shows that a name stops at the first match, even though a later
// item is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindButton,
    ::testing::Values(FindCase{"CopyAfterTheHiddenTemplate", "ProbeA/list/#1/btnGet", ""},
                      FindCase{"HiddenTemplate", "ProbeA/list/#0/btnGet", "the button ProbeA/list/#0/btnGet is hidden"},
                      FindCase{"ByNameTakesTheFirst", "ProbeA/list/item/btnGet", "the button ProbeA/list/item/btnGet is hidden"},
                      FindCase{"NotInteractable", "ProbeA/btnOff", "the button ProbeA/btnOff is not interactable"},
                      FindCase{"Hidden", "ProbeA/btnHidden", "the button ProbeA/btnHidden is hidden"},
                      FindCase{"NoButtonThere", "ProbeA/txt", "there is no button at ProbeA/txt"},
                      FindCase{"NoSuchChild", "ProbeA/nothing", "ProbeA has no child at '/nothing'"},
                      FindCase{"IndexPastTheEnd", "ProbeA/list/#9/btnGet", "ProbeA has no child at '/list/#9/btnGet'"},
                      FindCase{"IndexNotANumber", "ProbeA/list/#x", "ProbeA has no child at '/list/#x'"},
                      FindCase{"TrailingSlash", "ProbeA/", "ProbeA has no child at '/'"},
                      FindCase{"WindowNotOpen", "ProbeB/x", "the window ProbeB is not open"},
                      FindCase{"UnknownWindow", "Nobody/btn", "the window Nobody is not open"}),
    testing_support::CaseName<FindCase>);

} // namespace
} // namespace window_test
