/*
 * Plays runs frame by frame and checks how the row answers to input, crashes, mode changes and a
 * reset. A test calls StartRun(), queues input or switches the mode, lets frames pass with
 * Frames() or Seconds(), and then reads the row's transform and the controllers' state. Queued
 * input needs those frames before its effect can be seen. The controllers are reached through
 * Instance(), so the tests look at the same objects the run itself uses.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/ControlInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/tween/Tween.h"
#include "game/services/Send.h"
#include "tests/TestSupport.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using testing_run::kFinishZ;
using testing_run::RunFixture;
using testing_support::CaseName;
using testing_support::PrintTo;

class PlayerControl : public RunFixture {};

// Sixty frames of 1/60 s at 6 units/s move the row from z 3.5 to 9.5. Progress is the distance
// covered over the road's length, 6 / 40 = 0.15, which puts kFinishZ at 43.5.
TEST_F(PlayerControl, ARunCreatesTheRowAtItsStartAndDrivesItForward)
{
    StartRun();
    ASSERT_NE(Row(), nullptr);
    const engine::Vector3 start = Row()->GetTransform().Position();
    EXPECT_FLOAT_EQ(start.x, 1.65f);
    EXPECT_FLOAT_EQ(start.y, 2.0f);
    EXPECT_FLOAT_EQ(start.z, 3.5f);
    EXPECT_TRUE(PlayerCtrl::Instance().canMove);
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::run);
    EXPECT_FLOAT_EQ(RoadCtrl::Instance().RoadLength(), kFinishZ - 3.5f);

    Frames(60);
    EXPECT_NEAR(Row()->GetTransform().Position().z, 3.5f + 6.0f, 1e-3);
    EXPECT_NEAR(RoadCtrl::Instance().Progress(), 6.0f / 40.0f, 1e-4);
}

TEST_F(PlayerControl, HoldingLowersTheRowAndReleasingRaisesIt)
{
    StartRun();
    auto& pointer = engine::PointerInput::Current();
    pointer.QueuePress({10, 10});
    Seconds(0.25);
    EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kLowY, 1e-5);
    pointer.QueueRelease({10, 10});
    Seconds(0.25);
    EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kHighY, 1e-5);
}

// The row is already held and moving when two more presses and releases arrive together. They must
// be handled in order, so that the last release wins and the row goes back up from half way.
TEST_F(PlayerControl, APressAndAReleaseInOneFrameEndAtTheStartingHeight)
{
    StartRun();
    auto& pointer = engine::PointerInput::Current();
    pointer.QueuePress({10, 10});
    Seconds(0.1);  // half way down
    pointer.QueuePress({10, 10});
    pointer.QueueRelease({10, 10});
    pointer.QueuePress({10, 10});
    pointer.QueueRelease({10, 10});
    Seconds(0.3);
    EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kHighY, 1e-5);
}

struct IgnoredTouchCase {
    const char* name;
    bool crashed;  // else: in the bonus mode
};

// RunFixture already brings the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second base of that kind.
class IgnoredTouch : public RunFixture, public ::testing::WithParamInterface<IgnoredTouchCase> {};

TEST_P(IgnoredTouch, TouchDoesNothingInTheBonusZoneOrAfterACrash)
{
    StartRun();
    if (GetParam().crashed)
        Touch(Proxy(), Thing("Wall", "obstacle"));
    else
        PlayerCtrl::Instance().SwitchState(PlayerMode::bonus);
    // Taken after the crash or the mode switch and before the press, so that the comparison shows
    // only what happens from the press on.
    const float y = Row()->GetTransform().Position().y;
    engine::PointerInput::Current().QueuePress({1, 1});
    Seconds(0.3);
    if (GetParam().crashed)
        EXPECT_GE(Row()->GetTransform().Position().y, y - 1e-4f);  // no lowering tween: it can only fall by physics
    else
        EXPECT_GT(Row()->GetTransform().Position().y, y);  // rising, not lowered
    // The number of tweens stopped must be 0, so none was still moving the row; the height checks
    // above cover one that had already ended.
    EXPECT_EQ(engine::Tween::KillTweensOf(Row()->GetTransform()), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, IgnoredTouch,
                         ::testing::Values(IgnoredTouchCase{"Bonus", false}, IgnoredTouchCase{"Crashed", true}),
                         CaseName<IgnoredTouchCase>);

TEST_F(PlayerControl, TheBonusClimbStopsOnTheFirstFrameAtOrAbove11_5)
{
    StartRun();
    ScoreMgr::Instance().SetScore(10);
    PlayerCtrl& ctrl = PlayerCtrl::Instance();
    ctrl.SwitchState(PlayerMode::bonus);
    float last = Row()->GetTransform().Position().y;
    int frames = 0;
    // The cap keeps a climb that never stops from hanging the test. From height 2 to 11.5 at 0.1 a
    // frame takes about 95 frames, far below 1000.
    while (ctrl.curMode == PlayerMode::bonus && frames < 1000) {
        last = Row()->GetTransform().Position().y;
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(ctrl.curMode, PlayerMode::stop);
    const float top = Row()->GetTransform().Position().y;
    // The row is not pulled back to the limit: the frame before is still below it, and the last
    // step may pass it by up to 0.1.
    EXPECT_LT(last, PlayerCtrl::kBonusTopY);
    EXPECT_GE(top, PlayerCtrl::kBonusTopY);
    EXPECT_NEAR(top - last, 0.1f, 1e-4);  // 6 units/s in a 1/60 s frame
    EXPECT_FALSE(ctrl.canMove);
    Frames(10);
    EXPECT_FLOAT_EQ(Row()->GetTransform().Position().y, top);
    // The row turned to face up.
    const float angle = engine::Quaternion::Angle(Row()->GetTransform().Rotation(),
                                                  engine::Quaternion::Euler(PlayerCtrl::kBonusEuler));
    EXPECT_LT(angle, 0.05f);
}

struct MultiplierCase {
    const char* name;
    int gates;
    int score;
    int expected;
};

class Multiplier : public RunFixture, public ::testing::WithParamInterface<MultiplierCase> {};

// The expected scores fit a factor of 1 + 0.1 × (gates - 1) with the fraction dropped. A score of
// 7 gives 6.3, so 6, with no gate, 7 with one, and 8.4, so 8, with three; 10 with three gives 12.
// The gate messages must come before the stop, which applies the factor.
TEST_P(Multiplier, StoppingMultipliesTheScoreByTheGatesEntered)
{
    const MultiplierCase& c = GetParam();
    StartRun();
    ScoreMgr::Instance().SetScore(c.score);
    for (int i = 0; i < c.gates; ++i)
        Send::SendMsg(SendType::SetMultiple);
    PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
    EXPECT_EQ(ScoreMgr::Instance().Score(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Gates, Multiplier,
                         ::testing::Values(MultiplierCase{"NoGate", 0, 7, 6}, MultiplierCase{"OneGate", 1, 7, 7},
                                           MultiplierCase{"ThreeGates", 3, 7, 8},
                                           MultiplierCase{"ThreeGatesOfTen", 3, 10, 12}),
                         CaseName<MultiplierCase>);

// A gate is entered first so that the count has moved before Reset() must bring it back to -1. The
// mode stays at stop until StartBattle() sets it to run and makes a new row.
TEST_F(PlayerControl, ResetDestroysTheRowAndKeepsTheModeUntilTheNextRun)
{
    StartRun();
    Send::SendMsg(SendType::SetMultiple);
    PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
    BattleCtrl::Instance().Reset();
    EXPECT_EQ(Row(), nullptr);
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::stop);
    EXPECT_EQ(PlayerCtrl::Instance().MultipleCount(), -1);
    Frames(3);  // no row: the frame step does nothing
    BattleCtrl::Instance().StartBattle();
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::run);
    EXPECT_NE(Row(), nullptr);
}

// The hold by each control, and by two at once: the row stays down until the last lets go.
struct HoldCase {
    const char* name;
    std::function<void(bool down)> first;
    std::function<void(bool down)> second;  // may be empty
};

class HoldControls : public RunFixture, public ::testing::WithParamInterface<HoldCase> {};

// The control pressed first is also released first, so the row must stay down for the later one
// alone. UpThenW does this with two keys of one device, so a single flag for each device would not
// be enough.
TEST_P(HoldControls, LowerTheRowUntilTheLastLetsGo)
{
    const HoldCase& c = GetParam();
    StartRun();
    c.first(true);
    if (c.second)
        c.second(true);
    Seconds(0.25);
    EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kLowY, 1e-5);
    c.first(false);
    Seconds(0.25);
    EXPECT_NEAR(Row()->GetTransform().Position().y, c.second ? PlayerCtrl::kLowY : PlayerCtrl::kHighY, 1e-5);
    if (c.second) {
        c.second(false);
        Seconds(0.25);
        EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kHighY, 1e-5);
    }
}

// Current() is called when the closure runs, not when the case list is built. The name is kept as
// a pointer, so pass a string literal.
std::function<void(bool)> Key(const char* name)
{
    return [name](bool down) { engine::ControlInput::Current().QueueKey(name, down); };
}
std::function<void(bool)> Pad(const char* name)
{
    return [name](bool down) { engine::ControlInput::Current().QueuePad(name, down); };
}
void Pointer(bool down)
{
    auto& pointer = engine::PointerInput::Current();
    down ? pointer.QueuePress({10, 10}) : pointer.QueueRelease({10, 10});
}

INSTANTIATE_TEST_SUITE_P(Controls, HoldControls,
                         ::testing::Values(HoldCase{"Space", Key("Space"), {}}, HoldCase{"Up", Key("Up"), {}},
                                           HoldCase{"W", Key("W"), {}}, HoldCase{"PadA", Pad("a"), {}},
                                           HoldCase{"RightTrigger", Pad("righttrigger"), {}},
                                           HoldCase{"SpaceThenPointer", Key("Space"), Pointer},
                                           HoldCase{"PointerThenPadA", Pointer, Pad("a")},
                                           HoldCase{"UpThenW", Key("Up"), Key("W")}),
                         CaseName<HoldCase>);

// The wait is long enough for a full descent, so if even one of the four counted as a hold, the
// row would be at the low height.
TEST_F(PlayerControl, OtherKeysAndButtonsDoNotHoldTheRow)
{
    StartRun();
    Key("Return")(true);
    Key("S")(true);
    Pad("b")(true);
    Pad("lefttrigger")(true);
    Seconds(0.25);
    EXPECT_NEAR(Row()->GetTransform().Position().y, PlayerCtrl::kHighY, 1e-5);
}

} // namespace
} // namespace game
