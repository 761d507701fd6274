/*
 * Drives a number label inside a small world, one frame at a time, and checks the text it shows. A
 * first value appears at once; a later one is either shown directly or counted towards while the
 * world ticks. The tests set targets, tick, and compare the text with what should be visible at
 * that frame. They also cover what changes a count: hiding the object, stopping game time and a
 * count time of zero.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/ui/AnimText.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::PrintTo;

class AnimTextFixture : public ::testing::Test {
protected:
    AnimText& Label() { return *m_label; }
    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_world.Tick();
    }
    // The texts shown over `frames` frames, one a frame.
    std::vector<std::string> Shown(int frames)
    {
        // The text is read after each tick, so element 0 is what the first frame shows, not the
        // text from before it.
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            m_world.Tick();
            texts.push_back(Label().GetText());
        }
        return texts;
    }

    // Members are built from top to bottom, so the world exists before the object is created and
    // the object before its component is added. Keep this order.
    engine::World m_world;
    engine::GameObject& m_object = engine::GameObject::Create("txtGold");
    AnimText* m_label = &m_object.AddComponent<AnimText>();
};

// One step from a shown value to a target. The suite fixes the border: a difference of 3 is shown
// at once, a difference of 4 is counted.
struct ShowCase {
    const char* name;
    int shown;       // the value shown before, through a first SetTarget
    int target;
    bool counts;     // a count starts instead of showing the target at once
};

class AnimTextSetTarget : public AnimTextFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AnimTextSetTarget, ShowsSmallChangesAtOnceAndCountsLargerOnes)
{
    const ShowCase& c = GetParam();
    Label().SetTarget(c.shown);
    ASSERT_EQ(Label().GetText(), std::to_string(c.shown)) << "the first value shows at once";
    Label().SetTarget(c.target);
    EXPECT_EQ(Label().Counting(), c.counts);
    EXPECT_EQ(Label().GetText(), std::to_string(c.counts ? c.shown : c.target)) << "a count shows nothing yet";
    // Forty frames are more than the roughly thirty a count takes, so a count must be over by now.
    Tick(40);
    EXPECT_EQ(Label().GetText(), std::to_string(c.target));
    EXPECT_FALSE(Label().Counting());
}

// The pairs sit on both sides of the border in both directions, as 103 - 100 = 3 and 104 - 100 =
// 4. The last case has a difference of 4294967295, which does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Cases, AnimTextSetTarget,
                         ::testing::Values(ShowCase{"SameValue", 100, 100, false}, ShowCase{"UpByThree", 100, 103, false},
                                           ShowCase{"DownByThree", 100, 97, false}, ShowCase{"UpByFour", 100, 104, true},
                                           ShowCase{"DownByFour", 100, 96, true}, ShowCase{"UpByHundred", 100, 200, true},
                                           ShowCase{"DownToZero", 100, 0, true},
                                           ShowCase{"AcrossTheWholeRange", INT_MIN, INT_MAX, true}),
                         testing_support::CaseName<ShowCase>);

TEST_F(AnimTextFixture, ACountGrowsInWholeStepsAndEndsOnTheTargetWhenItsTimeIsUp)
{
    Label().SetTarget(100);
    Label().SetTarget(200);
    const std::vector<std::string> texts = Shown(32);
    int previous = 100;
    // Stays -1 if the target is never shown, which then fails the lower bound of 29 below.
    int firstAtTarget = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int value = std::stoi(texts[i]);
        EXPECT_GE(value, previous) << i;
        EXPECT_LE(value, 200) << i;
        if (value == 200 && firstAtTarget < 0)
            firstAtTarget = static_cast<int>(i) + 1;
        previous = value;
    }
    // The loop accepts a text that still says 100, so this line is what demands movement in the
    // first frame.
    EXPECT_GT(std::stoi(texts[0]), 100) << "the first frame shows the first step";
    // 0.5 s at 1/60 s a frame: the 30th frame, give or take the rounding of the summed frame times.
    EXPECT_GE(firstAtTarget, 29);
    EXPECT_LE(firstAtTarget, 31);
}

TEST_F(AnimTextFixture, HeadTextGoesInFrontOfTheNumber)
{
    Label().SetHeadStr("x");
    Label().SetTarget(7);
    EXPECT_EQ(Label().GetText(), "x7");
}

TEST_F(AnimTextFixture, HidingStopsTheCountAndShowingAgainGoesOn)
{
    Label().SetTarget(0);
    Label().SetTarget(1000);
    // Ten frames leave the count about a third of the way, so the text to hold is neither 0 nor
    // 1000.
    Tick(10);
    const std::string paused = Label().GetText();
    m_object.SetActive(false);
    EXPECT_TRUE(Label().skipAnim);
    Tick(10);
    EXPECT_EQ(Label().GetText(), paused);
    m_object.SetActive(true);
    Tick(40);
    EXPECT_EQ(Label().GetText(), "1000");
}

TEST_F(AnimTextFixture, TheFirstValueAfterHidingShowsAtOnce)
{
    Label().SetTarget(0);
    m_object.SetActive(false);
    m_object.SetActive(true);
    // Going from 0 to 500 would normally count. Hiding in between makes this a first value again,
    // even with no frame ticked while hidden.
    Label().SetTarget(500);
    EXPECT_EQ(Label().GetText(), "500");
    EXPECT_FALSE(Label().Counting());
}

TEST_F(AnimTextFixture, ACountRunsOnGameTimeAndStandsStillAtTimeScaleZero)
{
    Label().SetTarget(0);
    Label().SetTarget(1000);
    m_world.GetTime().SetTimeScale(0.0f);
    Tick(40);
    EXPECT_EQ(Label().GetText(), "0");
    // Forty frames would finish a count at normal speed, so it is measured in scaled time and not
    // in frames.
    EXPECT_TRUE(Label().Counting());
}

// Without time to count in, a count would never start moving and the label would stay behind.
TEST_F(AnimTextFixture, NoCountTimeShowsTheValueAtOnce)
{
    Label().SetAnimTime(0.0f);
    Label().SetTarget(0);
    Label().SetTarget(1000);
    EXPECT_EQ(Label().GetText(), "1000");
}

} // namespace
} // namespace game
