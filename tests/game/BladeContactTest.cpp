/*
 * Drives the blade row with contacts and trigger entries and exits made by hand, and checks what
 * each does to the piece tallies, score, blades, player mode and level. A test calls StartRun,
 * creates the objects it needs, then feeds them to the proxy with Touch, Enter or Exit. Results
 * are read from the proxy and from shared instances such as PlayerCtrl, ScoreMgr and LevelCtrl, so
 * a check can depend on state set earlier in the same test. Timed effects are reached by advancing
 * seconds or frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/demolition/Fracture.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/OnDisableHelper.h"
#include "tests/TestSupport.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using testing_run::RunFixture;
using testing_support::CaseName;
using testing_support::PrintTo;

class BladeContact : public RunFixture {};

// One table row: how many pieces are touched in which mode, and the count and score that must
// follow. cutCount is the expected result, so it is 0 in bonus mode although 20 pieces are
// touched.
struct CutCase {
    const char* name;
    int pieces;
    PlayerMode mode;
    int cutCount;
    int score;
};

class Cutting : public RunFixture, public ::testing::WithParamInterface<CutCase> {};

// Scoring goes by full twenties: 19 pieces give 0, 20 give 1, and 41 give 2 because the last piece
// only starts a third twenty. In bonus mode neither the tallies nor the score move.
TEST_P(Cutting, EveryTwentiethPieceCutOnTheRoadScores)
{
    const CutCase& c = GetParam();
    StartRun();
    // Set after StartRun, so that the case's mode is in force when the pieces are touched.
    PlayerCtrl::Instance().curMode = c.mode;
    CutPieces(Proxy(), c.pieces);
    EXPECT_EQ(Proxy().cutCount, c.cutCount);
    // cut is the tally that CheckSmash clears. No block is left in this test, so it still equals
    // cutCount.
    EXPECT_EQ(Proxy().cut, c.cutCount);
    EXPECT_EQ(ScoreMgr::Instance().Score(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Cutting,
                         ::testing::Values(CutCase{"Nineteen", 19, PlayerMode::run, 19, 0},
                                           CutCase{"Twenty", 20, PlayerMode::run, 20, 1},
                                           CutCase{"FortyOne", 41, PlayerMode::run, 41, 2},
                                           CutCase{"TwentyInBonus", 20, PlayerMode::bonus, 0, 0}),
                         CaseName<CutCase>);

TEST_F(BladeContact, APieceIsCutOnceAndKnockedAway)
{
    StartRun();
    engine::GameObject& piece = Piece();
    Touch(Proxy(), piece);
    // The repeated contact must add nothing: canCollision is already cleared by the first one and
    // cutCount stays at 1.
    Touch(Proxy(), piece);
    EXPECT_FALSE(piece.GetComponent<LittleCubeProxy>()->canCollision);
    EXPECT_NE(piece.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(Proxy().cutCount, 1);
}

// The cube has the same LittleCubeProxy as a cuttable piece, so that component alone does not make
// a thing cuttable. Its canCollision stays true, which shows that the contact did not use it up.
TEST_F(BladeContact, CubesAndPlainObjectsAreNotCut)
{
    StartRun();
    engine::GameObject& cube = Piece("cube");
    Touch(Proxy(), cube);
    Touch(Proxy(), Thing("wall", "Untagged"));
    EXPECT_TRUE(cube.GetComponent<LittleCubeProxy>()->canCollision);
    EXPECT_EQ(Proxy().cutCount, 0);
}

struct SmashCase {
    const char* name;
    int count;
    int cut;
    int blades;
};

class SmashRule : public RunFixture, public ::testing::WithParamInterface<SmashCase> {};

// The limit itself counts: 19 of 20 is 0.95 and earns a blade, 18 of 20 is 0.90 and does not. A
// block with a count of 0 is handled as well: one cut piece earns a blade, no cut piece earns
// none. cut returns to 0 in each case, so a block's pieces do not carry over to the next.
TEST_P(SmashRule, ABlockCutToNinetyFivePercentAddsABlade)
{
    const SmashCase& c = GetParam();
    StartRun();
    PlayerProxy& proxy = Proxy();
    proxy.cut = c.cut;
    proxy.CheckSmash(c.count);
    EXPECT_EQ(proxy.blade, c.blades);
    EXPECT_EQ(proxy.cut, 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, SmashRule,
                         ::testing::Values(SmashCase{"NineteenOfTwenty", 20, 19, 1},
                                           SmashCase{"EighteenOfTwenty", 20, 18, 0},
                                           SmashCase{"AllOfTwenty", 20, 20, 1},
                                           SmashCase{"NoPiecesOneCut", 0, 1, 1},
                                           SmashCase{"NoPiecesNoCut", 0, 0, 0}),
                         CaseName<SmashCase>);

TEST_F(BladeContact, LeavingACheckedBlockAppliesTheRuleWithItsPieceCount)
{
    StartRun();
    engine::GameObject& block = Thing("Soap1", "Check", true);
    engine::GameObject& pieces = engine::GameObject::Create("Smash");
    pieces.GetTransform().SetParent(&block.GetTransform());
    for (int i = 0; i < 20; ++i)
        engine::GameObject::Create("p").GetTransform().SetParent(&pieces.GetTransform());
    // Added after the pieces are parented, because its count is read straight away. The 20 are the
    // children of Smash; the block itself has a single child.
    block.AddComponent<OnDisableHelper>();
    ASSERT_EQ(block.GetComponent<OnDisableHelper>()->smashCount, 20);

    PlayerProxy& proxy = Proxy();
    Exit(proxy, block);  // never entered: no rule
    EXPECT_EQ(proxy.blade, 0);
    // Entering opens the check by setting canCheck; leaving closes it and applies the rule. Here
    // 19 cut out of the helper's 20 is 0.95, just enough for one blade.
    Enter(proxy, block);
    EXPECT_TRUE(proxy.canCheck);
    CutPieces(proxy, 19);
    Exit(proxy, block);
    EXPECT_FALSE(proxy.canCheck);
    EXPECT_EQ(proxy.blade, 1);
    EXPECT_EQ(proxy.cut, 0);
}

// TryAdd is called four times, but blade stops at 3, so a call with no blade child left to switch
// on must not raise the count.
TEST_F(BladeContact, BladesSwitchOnInOrderUpToTheLastChildAndSlideTheHolder)
{
    StartRun();
    PlayerProxy& proxy = Proxy();
    for (int i = 0; i < 4; ++i)
        proxy.TryAdd();
    EXPECT_EQ(proxy.blade, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(proxy.GetTransform().GetChild(i)->GetGameObject().ActiveSelf()) << i;
    // The holder slides over time, so the test waits before reading its local x. The target is one
    // kBladeSpacing for each blade.
    Seconds(0.3);
    EXPECT_NEAR(Row()->GetTransform().LocalPosition().x, 3 * PlayerProxy::kBladeSpacing, 1e-5);
}

TEST_F(BladeContact, LosingTheLastBladeStopsTheRowAndWithNoneNothingHappens)
{
    StartRun();
    ScoreMgr::Instance().SetScore(5);
    PlayerProxy& proxy = Proxy();
    proxy.TryAdd();
    proxy.TryDecrease();
    EXPECT_EQ(proxy.blade, 0);
    EXPECT_FALSE(proxy.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::stop);
    EXPECT_FALSE(PlayerCtrl::Instance().canMove);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 4);  // 5 x 0.9, truncated

    // With no blade left the call must not cost score. Applying the 0.9 factor again would turn 4
    // into 3.6, truncated to 3.
    proxy.TryDecrease();
    EXPECT_EQ(proxy.blade, 0);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 4);
}

// The gate count moves on entry and the blade count on exit. The first entry brings MultipleCount
// to 0 and the second to 1, so the number of gates entered is MultipleCount plus one. With two
// blades, the first exit leaves one and the run goes on; the second takes the last and stops it.
TEST_F(BladeContact, EachGateEntrySendsOneSetMultipleAndEachExitTakesABlade)
{
    StartRun();
    PlayerProxy& proxy = Proxy();
    proxy.TryAdd();
    proxy.TryAdd();
    engine::GameObject& gate = Thing("Gate", "multiple", true);
    Enter(proxy, gate);
    EXPECT_EQ(PlayerCtrl::Instance().MultipleCount(), 0);
    Exit(proxy, gate);
    EXPECT_EQ(proxy.blade, 1);
    Enter(proxy, gate);
    EXPECT_EQ(PlayerCtrl::Instance().MultipleCount(), 1);
    EXPECT_NE(PlayerCtrl::Instance().curMode, PlayerMode::stop);
    Exit(proxy, gate);
    EXPECT_EQ(proxy.blade, 0);
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::stop);
}

TEST_F(BladeContact, TheFinishLineSwitchesToBonusAndForbidsTheFracture)
{
    StartRun();
    Enter(Proxy(), Thing("Finish", "finish", true));
    EXPECT_EQ(PlayerCtrl::Instance().curMode, PlayerMode::bonus);
    auto* fracture = Proxy().GetGameObject().GetComponent<engine::Fracture>();
    EXPECT_EQ(fracture->GetDemolitionType(), engine::DemolitionType::None);
}

// A crash has an immediate and a delayed part. At once the row stops, the camera stops following,
// and the bodies of the row and its parent lose their constraints and take gravity. The game-over
// switch and the gold wait for the routine held in delay.
TEST_F(BladeContact, AnObstacleBreaksTheRowOnceAndLosesTheRunTwoSecondsLater)
{
    StartRun();
    ScoreMgr::Instance().SetScore(3);
    CurrencyMgr::Instance().SetGold(10);
    PlayerProxy& proxy = Proxy();
    engine::GameObject& obstacle = Thing("Wall", "obstacle");
    Touch(proxy, obstacle);
    // Kept for comparison after the second touch: an unchanged handle shows that no new countdown
    // replaced the first.
    const engine::RoutineHandle first = proxy.delay;
    Touch(proxy, obstacle);
    EXPECT_EQ(proxy.delay, first);
    EXPECT_FALSE(proxy.alive);
    EXPECT_FALSE(PlayerCtrl::Instance().canMove);
    EXPECT_FALSE(CameraCtrl::Instance()->startFollow);
    auto* own = proxy.GetGameObject().GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(own->IsKinematic());
    EXPECT_TRUE(own->UseGravity());
    EXPECT_EQ(own->Constraints(), engine::RigidbodyConstraints::None);
    auto* second = proxy.GetTransform().Parent()->GetGameObject().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(second->UseGravity());
    EXPECT_EQ(second->Constraints(), engine::RigidbodyConstraints::None);
    auto* fracture = proxy.GetGameObject().GetComponent<engine::Fracture>();
    EXPECT_TRUE(fracture->IsFractured());

    // A piece touched after the crash is not cut.
    engine::GameObject& piece = Piece();
    Touch(proxy, piece);
    EXPECT_TRUE(piece.GetComponent<LittleCubeProxy>()->canCollision);

    // The two waits straddle the delay: nothing has happened at 1.9 s, and the loss is settled by
    // 2.1 s. The score is then added to the gold, 10 + 3 = 13, while preGold holds the 10 from
    // before.
    Seconds(1.9);
    EXPECT_EQ(m_gameOverSwitches, 0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    Seconds(0.2);
    EXPECT_EQ(m_gameOverSwitches, 1);
    EXPECT_FALSE(BattleCtrl::Instance().battleSuccess);
    EXPECT_EQ(BattleCtrl::Instance().preGold, 10);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 13);
    EXPECT_EQ(fracture->FragmentRoot(), nullptr);
    // Waiting longer than another full delay shows that the second touch left no countdown behind
    // that would end the run twice.
    Seconds(3);
    EXPECT_EQ(m_gameOverSwitches, 1);
}

struct SwapCase {
    const char* name;
    std::string soap;
    engine::Vector3 triggerEuler;
    engine::Vector3 euler;  // the new block's world angles
};

class SoapSwap : public RunFixture, public ::testing::WithParamInterface<SwapCase> {};

// The new block is found under the level object by the trigger's name. It takes over the trigger's
// position, but its angles depend on the name: Soap2 turned by 30 still ends at yaw 90, Soap5
// turned by 45 ends at 0, while Soap4's result contains the trigger's yaw of 20.
TEST_P(SoapSwap, AWholeBlockIsReplacedByItsCuttableVersion)
{
    const SwapCase& c = GetParam();
    StartRun();
    engine::GameObject& trigger = Thing(c.soap, "ChangeTrigger", true);
    trigger.GetTransform().SetPosition({0.5f, 0.25f, 20.0f});
    trigger.GetTransform().SetEulerAngles(c.triggerEuler);
    Enter(Proxy(), trigger);

    EXPECT_FALSE(trigger.ActiveSelf());
    engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
    ASSERT_NE(level, nullptr);
    engine::Transform* block = level->GetTransform().Find(c.soap);
    ASSERT_NE(block, nullptr);
    const engine::Vector3 at = block->Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4);
    EXPECT_NEAR(at.y, 0.25f, 1e-4);
    EXPECT_NEAR(at.z, 20.0f, 1e-4);
    // Compared as the angle between two rotations, because different Euler triples can describe
    // the same rotation.
    const float angle = engine::Quaternion::Angle(block->Rotation(), engine::Quaternion::Euler(c.euler));
    EXPECT_LT(angle, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Names, SoapSwap,
                         ::testing::Values(SwapCase{"Soap1", "Soap1", {0, 0, 0}, {0, 90, 0}},
                                           SwapCase{"Soap2", "Soap2", {0, 30, 0}, {0, 90, 0}},
                                           SwapCase{"Soap3", "Soap3", {0, 0, 0}, {0, 90, 0}},
                                           SwapCase{"Soap4", "Soap4", {0, 20, 0}, {180, 20, -160}},
                                           SwapCase{"Soap5", "Soap5", {0, 45, 0}, {0, 0, 0}},
                                           SwapCase{"UnknownName", "Odd", {0, 45, 0}, {0, 0, 0}}),
                         CaseName<SwapCase>);

// The trigger is hidden even when nothing can replace it. The failure shows as one error line and
// a level without children.
TEST_F(BladeContact, ABlockWithoutACuttableTemplateIsOnlyHidden)
{
    StartRun();
    engine::LogCapture log;
    engine::GameObject& trigger = Thing("Soap9", "ChangeTrigger", true);
    Enter(Proxy(), trigger);
    EXPECT_FALSE(trigger.ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(LevelCtrl::Instance().levelGo->GetTransform().ChildCount(), 0);
}

// The limit includes ten itself: with the block at z 5, a row at 14.9 is 9.9 ahead and leaves it
// active, while a row at 15.0 is exactly 10 ahead and hides it. A frame must run after each move
// before the result is read.
TEST_F(BladeContact, ACuttableBlockHidesTenUnitsBehindTheRow)
{
    StartRun();
    engine::GameObject& trigger = Thing("Soap5", "ChangeTrigger", true);
    trigger.GetTransform().SetPosition({0, 0, 5.0f});
    Enter(Proxy(), trigger);
    engine::GameObject& block = LevelCtrl::Instance().levelGo->GetTransform().Find("Soap5")->GetGameObject();
    EXPECT_EQ(block.GetComponent<OnDisableHelper>()->smashCount, 20);
    Row()->GetTransform().SetPosition({1.65f, 2.0f, 14.9f});
    // With movement off, the row stays where the test puts it, so the distance is exact when the
    // frame runs.
    PlayerCtrl::Instance().canMove = false;
    Frames(1);
    EXPECT_TRUE(block.ActiveSelf());
    Row()->GetTransform().SetPosition({1.65f, 2.0f, 15.0f});
    Frames(1);
    EXPECT_FALSE(block.ActiveSelf());
}

} // namespace
} // namespace game
