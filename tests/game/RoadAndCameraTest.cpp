/*
 * Checks what follows the blade row along the road: the progress value, the camera rig, placed
 * items, the camera shake and the state report. Most tests share RunFixture, where StartRun begins
 * a run and Frames or Seconds advance it. The expected numbers hang together: the row starts at z
 * 3.5, drives 6 units a second and has 40 units to the finish at 43.5, while the camera stays 7
 * units behind it. Changing the start position, speed or viewpoint therefore breaks several tests
 * at once.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/ItemCtrl.h"
#include "game/gameplay/RunStateReport.h"
#include "game/services/LocalAssetMgr.h"
#include "tests/TestSupport.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using testing_run::kFinishZ;
using testing_run::RunFixture;
using testing_support::CaseName;
using testing_support::PrintTo;

struct ProgressCase {
    const char* name;
    float roadLength;
    float playerZ;
    float progress;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, IsTheShareOfTheRoadDoneClampedToZeroAndOne)
{
    const ProgressCase& c = GetParam();
    EXPECT_FLOAT_EQ(RoadCtrl::ProgressOf(c.roadLength, 43.5f, c.playerZ), c.progress);
}

INSTANTIATE_TEST_SUITE_P(Positions, Progress,
                         ::testing::Values(ProgressCase{"AtTheStart", 40, 3.5f, 0.0f},
                                           ProgressCase{"TenUnitsOn", 40, 13.5f, 0.25f},
                                           ProgressCase{"AtTheLine", 40, 43.5f, 1.0f},
                                           ProgressCase{"PastTheLine", 40, 60.0f, 1.0f},
                                           ProgressCase{"BehindTheStart", 40, 0.0f, 0.0f},
                                           ProgressCase{"NoRoadBeforeTheLine", 0, 43.0f, 0.0f},
                                           ProgressCase{"NoRoadAtTheLine", 0, 43.5f, 1.0f},
                                           ProgressCase{"NoRoadPastTheLine", 0, 44.0f, 1.0f}),
                         CaseName<ProgressCase>);

class RoadAndCamera : public RunFixture {};

TEST_F(RoadAndCamera, TheProgressGoesToTheViewWhileTheRowDrives)
{
    std::vector<float> shown;
    RoadCtrl::Instance().SetProgressView([&](float p) { shown.push_back(p); });
    StartRun();
    // At 6 units a second this covers 10 of the 40 units, hence 0.25 below.
    Seconds(10.0 / 6.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown.back(), 0.25f, 1e-3);
    PlayerCtrl::Instance().SwitchState(PlayerMode::bonus);
    // Counted after the switch, so a value sent during the switch itself would not fail the test.
    const std::size_t count = shown.size();
    Frames(5);
    EXPECT_EQ(shown.size(), count);  // not updated in the bonus zone
}

TEST_F(RoadAndCamera, AResetReplacesTheRoadAndTheNextRunMeasuresItAfresh)
{
    StartRun();
    engine::GameObject* first = RoadCtrl::Instance().Road();
    BattleCtrl::Instance().Reset();
    engine::GameObject* second = RoadCtrl::Instance().Road();
    ASSERT_NE(second, nullptr);
    // The first road may be gone after the reset, so its pointer is only compared, never
    // dereferenced.
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(RoadCtrl::Instance().Finish()->Position().z, kFinishZ);
    BattleCtrl::Instance().StartBattle();
    // The length is the finish minus the new row's start at z 3.5, which shows that the second run
    // measured from its own start.
    EXPECT_FLOAT_EQ(RoadCtrl::Instance().RoadLength(), kFinishZ - 3.5f);
}

TEST_F(RoadAndCamera, ARowCreatedOnTheLineHasProgressWithoutDividingByZero)
{
    StartRun();
    // The row has to be moved before SetRoadLength, which measures from where the row stands. On
    // the line that gives a length of 0, and progress must then read 1.
    Row()->GetTransform().SetPosition({1.65f, 2.0f, kFinishZ});
    RoadCtrl::Instance().SetRoadLength();
    EXPECT_FLOAT_EQ(RoadCtrl::Instance().RoadLength(), 0.0f);
    RoadCtrl::Instance().SetProgress(kFinishZ);
    EXPECT_FLOAT_EQ(RoadCtrl::Instance().Progress(), 1.0f);
}

// Compares each axis on its own. It is also used for Euler angles, so 359 and -1 degrees would
// count as different.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(RoadAndCamera, TheCameraStartsOnItsViewpoint)
{
    Boot();
    // Only Boot has run, with no row started, so the camera must rest on its viewpoint and not
    // follow yet.
    engine::Transform* camera = CameraCtrl::Instance()->Camera();
    ASSERT_NE(camera, nullptr);
    ExpectNear(camera->Position(), {4.2f, 5.8f, -3.5f});
    ExpectNear(camera->EulerAngles(), {29.81f, -29.155f, -5.727f}, 1e-2f);
    EXPECT_FALSE(CameraCtrl::Instance()->startFollow);
}

TEST_F(RoadAndCamera, TheCameraFollowsAlongZOnTheRoadAndAlongYInTheBonusZone)
{
    StartRun();
    CameraCtrl& rig = *CameraCtrl::Instance();
    EXPECT_TRUE(rig.startFollow);
    // The offset is the viewpoint minus the row's start. Along z that is -3.5 - 3.5 = -7, the
    // distance used in the check after 30 frames.
    ExpectNear(rig.offset, engine::Vector3(4.2f, 5.8f, -3.5f) - PlayerCtrl::kStartPosition);
    engine::Transform& camera = *rig.Camera();
    Frames(30);
    ExpectNear(camera.Position(), {4.2f, 5.8f, Row()->GetTransform().Position().z - 7.0f});

    PlayerCtrl::Instance().SwitchState(PlayerMode::bonus);
    // Position and offset are both read after the switch, so the checks use the values that hold
    // in the bonus zone. From here x and z must stay fixed while y keeps the offset above the row.
    const engine::Vector3 before = camera.Position();
    const float offsetY = rig.offset.y;
    Frames(30);
    EXPECT_FLOAT_EQ(camera.Position().x, before.x);
    EXPECT_FLOAT_EQ(camera.Position().z, before.z);
    EXPECT_NEAR(camera.Position().y, Row()->GetTransform().Position().y + offsetY, 1e-4);
    ExpectNear(camera.EulerAngles(), {29.81f, -29.155f, -5.727f}, 1e-2f);
}

TEST_F(RoadAndCamera, TheCameraStaysWhenTheRowBreaksAndGoesBackOnReset)
{
    StartRun();
    Frames(20);
    Touch(Proxy(), Thing("Wall", "obstacle"));
    engine::Transform& camera = *CameraCtrl::Instance()->Camera();
    const engine::Vector3 at = camera.Position();
    // The broken row is pushed 5 units ahead by hand; a camera still following would move with it.
    Row()->GetTransform().SetPosition(Row()->GetTransform().Position() + engine::Vector3(0, 0, 5));
    Frames(5);
    ExpectNear(camera.Position(), at);
    BattleCtrl::Instance().Reset();
    ExpectNear(camera.Position(), {4.2f, 5.8f, -3.5f});
}

// Leaving a run that is still going (the pause menu's way back) resets while the camera follows.
TEST_F(RoadAndCamera, AResetWhileFollowingStopsFollowingUntilTheNextRow)
{
    StartRun();
    Frames(30);
    ASSERT_TRUE(CameraCtrl::Instance()->startFollow);
    BattleCtrl::Instance().Reset();
    // These frames give a camera that still follows the chance to leave the viewpoint before it is
    // checked.
    Frames(5);
    engine::Transform& camera = *CameraCtrl::Instance()->Camera();
    EXPECT_FALSE(CameraCtrl::Instance()->startFollow);
    ExpectNear(camera.Position(), {4.2f, 5.8f, -3.5f});

    BattleCtrl::Instance().StartBattle();
    EXPECT_TRUE(CameraCtrl::Instance()->startFollow);
    Frames(30);
    ExpectNear(camera.Position(), {4.2f, 5.8f, Row()->GetTransform().Position().z - 7.0f});
}

TEST_F(RoadAndCamera, TheItemPlacerPutsModelsThenObstaclesAndReplacesThemOnReset)
{
    // Both templates must be written before Init, which places the items from them.
    m_folder.Write("Prefab/Model.json", R"({"name": "Model"})");
    m_folder.Write("Prefab/Obstacle.json", R"({"name": "Obstacle", "tag": "obstacle"})");
    ItemCtrl& items = ItemCtrl::Instance();
    items.Init();
    ASSERT_EQ(items.Items().size(), 14u);
    EXPECT_EQ(items.Items()[0]->Name(), "Model");
    // Of the 14 items, indexes 0 to 6 are models and 7 to 13 obstacles, so this is the last model
    // and the next check is the first obstacle.
    EXPECT_FLOAT_EQ(items.Items()[6]->GetTransform().Position().z, 70.0f);
    EXPECT_EQ(items.Items()[7]->Name(), "Obstacle");
    const engine::Vector3 last = items.Items()[13]->GetTransform().Position();
    ExpectNear(last, {0.0f, 0.5f, 75.0f});
    // Kept only to compare addresses after the reset; the object behind it may no longer exist.
    const engine::GameObject* old = items.Items()[0].Get();
    Send::SendMsg(SendType::TotalReset);
    ASSERT_EQ(items.Items().size(), 14u);
    EXPECT_NE(items.Items()[0].Get(), old);
    items.ClearMsg();
}

TEST_F(RoadAndCamera, TheShakeFiresTheAnimatorItPointsAtInItsTemplate)
{
    // CamerShakeAnimator names the child "Cam", whose trigger CameraShakeTrigger plays the clip
    // "Shake". The field must resolve within each instance, not to an object shared by all.
    m_folder.Write("Prefab/Shaker.json", R"({"name": "Shaker",
        "components": [{"type": "CameraShake", "fields": {"CamerShakeAnimator": "Cam"}}],
        "children": [{"name": "Cam", "components": [{"type": "Animator", "fields": {
            "clips": [{"name": "Shake", "shake": {"duration": 0.3}}],
            "triggers": {"CameraShakeTrigger": "Shake"}}}]}]})");
    engine::LogCapture log;
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab("Shaker");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& first = engine::Instantiate(*prefab);
    engine::GameObject& second = engine::Instantiate(*prefab);
    // Two instances exist and only the second shakes, so a reference leading to the first
    // instance's animator would show up in the last two checks.
    second.GetComponent<CameraShake>()->ShakeCamera();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto* own = second.GetTransform().Find("Cam")->GetGameObject().GetComponent<engine::Animator>();
    auto* other = first.GetTransform().Find("Cam")->GetGameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
}

TEST_F(RoadAndCamera, TheStateReportDescribesTheRunWithNullsForWhatIsMissing)
{
    engine::JsonValue before = engine::JsonValue::MakeObject();
    RunStateReport::Fill(before);
    // Dump is compared as text, so key order and number format matter as well. With no run, the
    // player is an object saying it does not exist, while road and camera are null.
    EXPECT_EQ(before.Dump(),
              R"({"player":{"exists":false},"road":null,"camera":null,)"
              R"("score":0,"gold":0,"grade":0,"exp":0,"maxExp":0,"level":{"level":1,"logLevel":0},)"
              R"("battle":{"started":false,"success":false,"preGold":0}})");

    StartRun();
    // Sixty frames make one second: the row goes from z 3.5 to 9.5, progress is 6 / 40 = 0.15, and
    // the camera stands at 9.5 - 7 = 2.5.
    Frames(60);
    engine::JsonValue state = engine::JsonValue::MakeObject();
    RunStateReport::Fill(state);
    EXPECT_EQ(state["player"].Dump(),
              R"({"exists":true,"mode":"run","canMove":true,"alive":true,"pos":[1.65,2,9.5],"blades":0,)"
              R"("cutCount":0,"cut":0,"canCheck":false,"multipleCount":-1,"look":0})");
    EXPECT_EQ(state["road"].Dump(), R"({"roadLength":40,"progress":0.15})");
    EXPECT_EQ(state["camera"].Dump(), R"({"pos":[4.2,5.8,2.5],"euler":[29.81,-29.155,-5.727],"startFollow":true})");
    EXPECT_EQ(state["battle"].Dump(), R"({"started":true,"success":false,"preGold":0})");
    EXPECT_EQ(state["grade"].Dump(), "1");
    EXPECT_EQ(state["maxExp"].Dump(), "200");
}

} // namespace
} // namespace game
