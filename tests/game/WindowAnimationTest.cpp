/*
 * Opens and closes the ProbeA window under different animation settings and checks how it looks at
 * the start and at the end, and which callbacks ran. A test first writes the window's JSON
 * settings, then calls the window manager, and advances frames with Tick. LookOf reads position,
 * scale and alpha, and the shared Steps list records the callbacks by name. Clearing that list
 * partway limits a check to what happens afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/WindowTestFixture.h"

namespace window_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using game::WindowMgr;
using testing_support::PrintTo;

// 0.25 s of animation is 15 frames of 1/60 s; these frame counts leave a margin either side.
constexpr int kMidFrames = 5;
// 20 frames are about 0.33 s, past the 0.25 s animation; the 5 above are about 0.08 s, a third of
// the way.
constexpr int kPastEndFrames = 20;
// A piece of a JSON object without its braces, to be pasted after other fields. The two positions
// must agree with kOpen and kDefault below, which hold the expected values.
constexpr const char* kTiming = R"("animTime": 0.25, "defaultPos": [0, -500, 0], "openPos": [10, 20, 0])";

struct Look {
    Vector3 position;
    float scale;
    float alpha;
};

Look LookOf(game::BaseWindow& w)
{
    // The x scale stands for all three axes.
    return {w.GetTransform().LocalPosition(), w.GetTransform().LocalScale().x, w.GetCanvasGroup()->Alpha()};
}

// Compares within a small tolerance because the values may come from interpolation. The z
// coordinate is not compared.
void ExpectLook(const Look& actual, const Look& expected, const char* when)
{
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-4f) << when;
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-4f) << when;
    EXPECT_NEAR(actual.scale, expected.scale, 1e-5f) << when;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-5f) << when;
}

constexpr Vector3 kOpen{10, 20, 0};
constexpr Vector3 kDefault{0, -500, 0};

// Used for both directions. A closing case has the start and end of the opening one swapped.
struct AnimCase {
    const char* name;
    const char* type;
    Look start;  // right after the open (or close) call
    Look end;    // once the animation is over
    bool animated;
};

class OpenAnimation : public WindowFixture, public ::testing::WithParamInterface<AnimCase> {};

// Under time scale 0 the game stands still; the window animations run on unscaled time.
TEST_P(OpenAnimation, RunsFromItsStartToItsEndOnUnscaledTime)
{
    const AnimCase& c = GetParam();
    // For Scale this writes {"animType": "Scale", "animTime": 0.25, ...}.
    WriteWindow("ProbeA", std::string(R"({"animType": ")") + c.type + R"(", )" + kTiming + "}");
    m_world.GetTime().SetTimeScale(0.0f);
    ProbeA* window = ProbeA::Instance();
    // Cleared after the instance is fetched, so that steps recorded up to then do not count
    // towards the open.
    Steps().clear();
    Mgr().OpenWindow<ProbeA>();
    // No frame has passed yet, so the start look has to be in place when OpenWindow returns.
    ExpectLook(LookOf(*window), c.start, "at the start");
    if (c.animated) {
        EXPECT_TRUE(window->IsAnimating());
        Tick(kMidFrames);
        // Two steps precede OnOpen. A count of three here would mean that it ran while the window
        // was still moving.
        EXPECT_EQ(Steps().size(), 2u) << "OnOpen runs only at the end";
    }
    Tick(kPastEndFrames);
    ExpectLook(LookOf(*window), c.end, "at the end");
    // The None case gets here without the block above and must have reached OnOpen too.
    EXPECT_EQ(Steps().back(), "ProbeA.OnOpen");
    EXPECT_FALSE(window->IsAnimating());
}

// An animation changes just its own values at the start: Position begins at kDefault with full
// scale and alpha, while Scale begins at kOpen with scale 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAnimation,
    ::testing::Values(AnimCase{"None", "None", {kOpen, 1, 1}, {kOpen, 1, 1}, false},
                      AnimCase{"Position", "Position", {kDefault, 1, 1}, {kOpen, 1, 1}, true},
                      AnimCase{"Scale", "Scale", {kOpen, 0, 1}, {kOpen, 1, 1}, true},
                      AnimCase{"Alpha", "Alpha", {kOpen, 1, 0}, {kOpen, 1, 1}, true},
                      AnimCase{"ScaleAndAlpha", "ScaleAndAlpha", {kOpen, 0, 0}, {kOpen, 1, 1}, true}),
    testing_support::CaseName<AnimCase>);

class CloseAnimation : public WindowFixture, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(CloseAnimation, RunsFromItsStartToItsEndAndThenHides)
{
    const AnimCase& c = GetParam();
    WriteWindow("ProbeA", std::string(R"({"closeAnimType": ")") + c.type + R"(", )" + kTiming + "}");
    m_world.GetTime().SetTimeScale(0.0f);
    // The settings give no opening animation, and the close follows without a frame between. The
    // expected start is therefore the fully open look.
    Mgr().OpenWindow<ProbeA>();
    ProbeA* window = ProbeA::Instance();
    Steps().clear();
    Mgr().CloseWindow<ProbeA>();
    ExpectLook(LookOf(*window), c.start, "at the start");
    if (c.animated) {
        Tick(kMidFrames);
        EXPECT_TRUE(window->GetGameObject().ActiveSelf()) << "visible while it closes";
        // The exact list shows that OnClose has not run yet; hiding the window and OnClose both
        // wait for the end of the animation.
        EXPECT_EQ(Steps(), (std::vector<std::string>{"ProbeA.ClearMsg", "ProbeA.OnPreClose"}));
    }
    Tick(kPastEndFrames);
    // The look is read from the hidden window, which keeps the values its animation ended on.
    ExpectLook(LookOf(*window), c.end, "at the end");
    EXPECT_EQ(Steps().back(), "ProbeA.OnClose");
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseAnimation,
    ::testing::Values(AnimCase{"None", "None", {kOpen, 1, 1}, {kOpen, 1, 1}, false},
                      AnimCase{"Position", "Position", {kOpen, 1, 1}, {kDefault, 1, 1}, true},
                      AnimCase{"Scale", "Scale", {kOpen, 1, 1}, {kOpen, 0, 1}, true},
                      AnimCase{"Alpha", "Alpha", {kOpen, 1, 1}, {kOpen, 1, 0}, true},
                      AnimCase{"ScaleAndAlpha", "ScaleAndAlpha", {kOpen, 1, 1}, {kOpen, 0, 0}, true}),
    testing_support::CaseName<AnimCase>);

TEST_F(WindowFixture, CustomAnimationsEndAtOnceWithAnErrorEachTime)
{
    WriteWindow("ProbeA", R"({"animType": "Custom", "closeAnimType": "Custom"})");
    LogCapture log;
    Mgr().OpenWindow<ProbeA>();
    Mgr().CloseWindow<ProbeA>();
    Mgr().OpenWindow<ProbeA>();
    // One error for each of the three calls. No frame is ticked in this test, so both opens and
    // the close have to finish inside their calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "未实现"));
    EXPECT_EQ(Steps().back(), "ProbeA.OnOpen");
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ProbeA.OnClose"), 1);
}

TEST_F(WindowFixture, AnUnknownAnimationNeverEnds)
{
    // The type is given as a number that selects no known animation, where the other tests use
    // names.
    WriteWindow("ProbeA", R"({"animType": 9, "closeAnimType": 9})");
    Mgr().OpenWindow<ProbeA>();
    Tick(kPastEndFrames);
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ProbeA.OnOpen"), 0);
    // Closing is asked for while the open is still unfinished. The close does not finish either,
    // so the window stays active and neither OnOpen nor OnClose is recorded.
    Mgr().CloseWindow<ProbeA>();
    Tick(kPastEndFrames);
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ProbeA.OnClose"), 0);
    EXPECT_TRUE(ProbeA::Instance()->GetGameObject().ActiveSelf());
}

struct CutCase {
    const char* name;
    const char* openType;
    const char* closeType;
};

class ReopenDuringClose : public WindowFixture, public ::testing::WithParamInterface<CutCase> {};

// Also with a fade beside a scale (ScaleAndAlpha): the cut-short fade must not go on to leave
// the reopened window transparent.
TEST_P(ReopenDuringClose, StopsTheCloseAndTheWindowStaysOpenAndWhole)
{
    const CutCase& c = GetParam();
    WriteWindow("ProbeA", std::string(R"({"animType": ")") + c.openType + R"(", "closeAnimType": ")" + c.closeType +
                              R"(", )" + kTiming + "}");
    Mgr().OpenWindow<ProbeA>();
    Tick(kPastEndFrames);
    Mgr().CloseWindow<ProbeA>();
    // Stops the close after about 5 of its 15 frames, with the window partly faded or shrunk.
    Tick(kMidFrames);
    Steps().clear();
    Mgr().OpenWindow<ProbeA>();
    // Runs longer than the roughly 10 frames the close had left. A close that had not been stopped
    // would end in this time and record OnClose.
    Tick(kPastEndFrames);
    ProbeA& window = *ProbeA::Instance();
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ProbeA.OnClose"), 0);
    EXPECT_EQ(Steps().back(), "ProbeA.OnOpen");
    EXPECT_TRUE(window.GetGameObject().ActiveSelf());
    ExpectLook(LookOf(window), {kOpen, 1, 1}, "after the reopen");
}

// The opening types are chosen to leave something untouched. None animates nothing and Position
// just moves the window, so a leftover scale or fade from the close would still show at the end.
INSTANTIATE_TEST_SUITE_P(Cases, ReopenDuringClose,
                         ::testing::Values(CutCase{"AlphaCutByNone", "None", "Alpha"},
                                           CutCase{"ScaleCutByScale", "Scale", "Scale"},
                                           CutCase{"FadeAndScaleCutByNone", "None", "ScaleAndAlpha"},
                                           CutCase{"FadeAndScaleCutByPosition", "Position", "ScaleAndAlpha"}),
                         testing_support::CaseName<CutCase>);

TEST_F(WindowFixture, ClosingDuringTheOpenAnimationSkipsOnOpen)
{
    WriteWindow("ProbeA", std::string(R"({"animType": "Scale", "closeAnimType": "None", )") + kTiming + "}");
    Mgr().OpenWindow<ProbeA>();
    Tick(kMidFrames);
    Mgr().CloseWindow<ProbeA>();
    // Long enough for the interrupted open to have finished, so the absence of OnOpen shows that
    // it was stopped and not merely delayed.
    Tick(kPastEndFrames);
    EXPECT_EQ(std::count(Steps().begin(), Steps().end(), "ProbeA.OnOpen"), 0);
    EXPECT_FALSE(ProbeA::Instance()->GetGameObject().ActiveSelf());
}

TEST_F(WindowFixture, CloseAnimationsStartFromTheCurrentLookAndTheNextOpenResetsIt)
{
    WriteWindow("ProbeA", std::string(R"({"animType": "Scale", "closeAnimType": "ScaleAndAlpha", )") + kTiming + "}");
    Mgr().OpenWindow<ProbeA>();
    Tick(kMidFrames);
    ProbeA& window = *ProbeA::Instance();
    const float midScale = LookOf(window).scale;
    // Makes sure the open was really caught midway. At scale 1 the check after the close could not
    // tell the current scale from a fresh start at full size.
    ASSERT_GT(midScale, 0.0f);
    ASSERT_LT(midScale, 1.0f);
    Mgr().CloseWindow<ProbeA>();
    EXPECT_NEAR(LookOf(window).scale, midScale, 1e-6f) << "the close starts where the open stopped";
    Tick(kPastEndFrames);
    Mgr().OpenWindow<ProbeA>();
    // The finished close left scale and alpha at 0. The Scale opening sets only the scale, so an
    // alpha of 1 shows that the window was reset first.
    ExpectLook(LookOf(window), {kOpen, 0, 1}, "the open resets, then sets its own start");
}

} // namespace
} // namespace window_test
