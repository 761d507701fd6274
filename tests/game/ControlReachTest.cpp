/*
 * Checks the point at which ControlReach would press a button, and the exact reason it gives when
 * a press cannot get there. Element and Window build window templates as JSON text, SetUp writes
 * them to the fixture's folder and opens ProbeA, and PressPoint looks a button up by path and
 * returns a point in window pixels or an error. The tests vary what lies over ProbeA: nothing, an
 * image of its own, a mask, another window, or a window that is closing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/services/UiTemplateFields.h"
#include "game/ui/ControlReach.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/WindowTestFixture.h"

namespace window_test {
namespace {

using game::ControlReach;
using testing_support::PrintTo;

// A 200 x 100 button (or, without `button`, a plain image) at `position` from the anchor `anchor`.
std::string Element(const std::string& name, const std::string& anchor, const std::string& position, bool button)
{
    // Both anchors get the same value, so the element does not stretch and sizeDelta is its full
    // size. `anchor` and `position` are pasted in as JSON arrays, so they must be valid JSON text.
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + position +
           R"(}, "components": [{"type": "RectTransform", "fields": {"anchorMin": )" + anchor +
           R"(, "anchorMax": )" + anchor + R"(, "sizeDelta": [200, 100]}}, {"type": "Image"})" +
           (button ? R"(, {"type": "Button"})" : "") + "]}";
}

// `info` is the JSON object for the WindowInfo fields, with "{}" leaving them at their defaults,
// and `cls` is the component type that makes the template that window.
std::string Window(const std::string& cls, const std::string& info, const std::vector<std::string>& children)
{
    std::string list;
    for (const auto& child : children)
        list += (list.empty() ? "" : ", ") + child;
    // Anchors from 0 to 1 with a zero sizeDelta stretch the root over its parent, so the
    // children's anchors count as fractions of the whole canvas.
    return R"({"name": "W", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "WindowInfo", "fields": )" +
           info + R"(}, {"type": ")" + cls + R"("}], "children": [)" + list + "]}";
}

// ProbeA, on the normal canvas: a button in the middle, one below the bottom edge, one under an
// image of its own window. ProbeB: a modal with a mask and a fading close. ProbeC: a modal with
// a panel over the middle of the screen and no mask.
class Reach : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        game::RegisterUiComponents();
        // Children listed later lie in front, so `cover` must come after btnUnder. It is shifted
        // by 50 units but is 200 wide, so it spans -50 to 150 around the middle and still hides
        // btnUnder's centre at 0.
        m_folder.Write("ui/Win_ProbeA.json",
                       Window("ProbeA", "{}",
                              {Element("btnMiddle", "[0.5, 0.5]", "[0, 0, 0]", true),
                               Element("btnBelow", "[0.5, 0]", "[0, -80, 0]", true),
                               Element("btnUnder", "[0.5, 1]", "[0, -200, 0]", true),
                               Element("cover", "[0.5, 1]", "[50, -200, 0]", false)}));
        m_folder.Write("ui/Win_ProbeB.json",
                       Window("ProbeB", R"({"windowType": "Modal", "mask": true, "closeAnimType": "Alpha", "animTime": 0.25})",
                              {Element("btnOk", "[0.5, 0]", "[0, 200, 0]", true)}));
        m_folder.Write("ui/Win_ProbeC.json",
                       Window("ProbeC", R"({"windowType": "Modal"})", {Element("panel", "[0.5, 0.5]", "[0, 0, 0]", false)}));
        Mgr().OpenWindow<ProbeA>();
    }

    engine::Result<engine::Vector2> PressPoint(const std::string& path)
    {
        auto button = Mgr().FindButton(path);
        EXPECT_TRUE(button) << button.Error();
        return ControlReach::PressPoint(m_world, (*button)->GetGameObject());
    }
};

TEST_F(Reach, APressLandsAtTheCentreOnScreen)
{
    // 1080 x 1920 units on a 540 x 960 window: half a pixel a unit.
    const auto at = PressPoint("ProbeA/btnMiddle");
    ASSERT_TRUE(at) << at.Error();
    EXPECT_NEAR(at->x, 270, 1e-3f);
    EXPECT_NEAR(at->y, 480, 1e-3f);
}

struct ReachCase {
    const char* name;
    std::vector<const char*> open;  // windows opened over ProbeA, in order
    // Window name, then the path of the button inside it, as FindButton takes it.
    const char* path;
    const char* error;
};

class ReachFaults : public Reach, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachFaults, SayWhyAFingerCannotPress)
{
    for (const char* name : GetParam().open)
        Mgr().OpenWindow(name);
    Tick(30);
    const auto at = PressPoint(GetParam().path);
    ASSERT_FALSE(at);
    EXPECT_EQ(at.Error(), GetParam().error);
}

// The pixel numbers follow from half a pixel a unit, with y counted downwards: btnBelow lies 80
// units under the bottom edge, so 960 + 40 = 1000, and btnUnder 200 units under the top edge, so
// 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachFaults,
    ::testing::Values(
        ReachCase{"OffScreen", {}, "ProbeA/btnBelow", "it is off screen: its centre (270, 1000) is outside the 540x960 window"},
        ReachCase{"CoveredInItsWindow", {}, "ProbeA/btnUnder", "it is covered by ProbeA/cover at (270, 100)"},
        ReachCase{"UnderAMask", {"ProbeB"}, "ProbeA/btnMiddle", "it is under the mask of ProbeB"},
        ReachCase{"CoveredByAWindow", {"ProbeC"}, "ProbeA/btnMiddle",
                  "it is covered by the window ProbeC at (270, 480) (ProbeC/panel)"}),
    testing_support::CaseName<ReachCase>);

TEST_F(Reach, AClosingWindowAndItsMaskLetPressesThrough)
{
    Mgr().OpenWindow<ProbeB>();
    Tick(30);
    EXPECT_FALSE(PressPoint("ProbeA/btnMiddle"));
    Mgr().CloseWindow<ProbeB>();
    Tick(2);
    // These two asserts keep the next check meaningful: the press must get through while window
    // and mask are still visible, not because the fade has already ended.
    ASSERT_TRUE(ProbeB::Instance()->IsAnimating()) << "still fading out, the mask still shown";
    ASSERT_TRUE(ProbeB::Instance()->mask->ActiveSelf());
    EXPECT_TRUE(PressPoint("ProbeA/btnMiddle"));
    // Open again, it takes presses again.
    Mgr().OpenWindow<ProbeB>();
    Tick(30);
    EXPECT_FALSE(PressPoint("ProbeA/btnMiddle"));
    EXPECT_TRUE(PressPoint("ProbeB/btnOk")) << "a window lies in front of its own mask";
}

TEST_F(Reach, AWindowMadeToLetPressesThroughStaysSoWhenReopened)
{
    // SetUp opened only ProbeA, so this replaces ProbeC's template before its first opening. The
    // panel covers the middle as before; blocksRaycasts false is what lets the press through.
    m_folder.Write("ui/Win_ProbeC.json",
                   R"({"name": "W", "components": [{"type": "CanvasGroup", "fields": {"blocksRaycasts": false}},
                       {"type": "WindowInfo", "fields": {"windowType": "Modal"}}, {"type": "ProbeC"}],
                       "children": [)" +
                       Element("panel", "[0.5, 0.5]", "[0, 0, 0]", false) + "]}");
    // The second round is the point of the test: closing and opening must not switch
    // blocksRaycasts back on.
    for (int i = 0; i < 2; ++i) {
        Mgr().OpenWindow<ProbeC>();
        EXPECT_TRUE(PressPoint("ProbeA/btnMiddle")) << "open " << i;
        Mgr().CloseWindow<ProbeC>();
    }
}

} // namespace
} // namespace window_test
