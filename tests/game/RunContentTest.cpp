/*
 * Checks how a run copes with templates that lack a part it needs. Some gaps make the run refuse
 * to start, others only log an error and let it go on, and a run that misses its finish is ended
 * as lost. The tests change a template or the rig first, then call StartRun or Boot, and read the
 * outcome from the captured log and the controllers. A control test shows that the unchanged test
 * content starts without such complaints.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "tests/TestSupport.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_run::RunFixture;
using testing_support::PrintTo;

// Templates that cannot make a run that ends: the run is refused at its start, with a line that
// says what is missing.
struct RefusedRunCase {
    const char* name;
    const char* file;
    const char* json;
    const char* line;
};

// RunFixture supplies the world and WithParamInterface adds GetParam, so the plain RunFixture
// tests below need no parameter.
class RunContent : public RunFixture, public ::testing::WithParamInterface<RefusedRunCase> {};

TEST_P(RunContent, ThatCannotEndIsRefusedAtTheStart)
{
    const RefusedRunCase& c = GetParam();
    // The template must be in place before StartRun, which loads it.
    m_folder.Write(c.file, c.json);
    LogCapture log;
    StartRun();
    EXPECT_FALSE(PlayerCtrl::Instance().RunCanStart());
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// "not json" stands for a template that cannot be read at all. A missing road gives the same
// message as a road without its finish line, while a missing row has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunContent,
    ::testing::Values(RefusedRunCase{"RoadWithoutItsFinishLine", "Prefab/Road.json",
                                  R"({"name": "Road", "children": [{"name": "Ground"}]})",
                                  R"(The run cannot start: the road has no finish line at "Ground/FinishTrigger")"},
                      RefusedRunCase{"NoRoadAtAll", "Prefab/Road.json", "not json",
                                  R"(The run cannot start: the road has no finish line at "Ground/FinishTrigger")"},
                      RefusedRunCase{"RowThatMeetsNothing", "Prefab/Player.json",
                                  R"({"name": "Player", "children": [{"name": "Holder"}]})",
                                  "The run cannot start: Prefab/Player has no PlayerProxy"},
                      RefusedRunCase{"NoRowAtAll", "Prefab/Player.json", "not json",
                                  "The run cannot start: there is no blade row"}),
    testing_support::CaseName<RefusedRunCase>);

TEST_F(RunFixture, TheTestContentMakesARunWithNothingMissing)
{
    LogCapture log;
    StartRun();
    Frames(2);
    EXPECT_TRUE(PlayerCtrl::Instance().RunCanStart());
    // This relies on the words "has no" in the messages about missing parts; if those are
    // reworded, the search must change with them.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("has no"), std::string::npos) << line.text;
}

// The blades straight below the row's root: nothing above their parent can slide.
TEST_F(RunFixture, ARowWithoutItsHolderSaysSoAndKeepsItsPlaceAsBladesChange)
{
    // The only blade starts inactive, so TryAdd has one to show and the count can go from 0 to 1.
    m_folder.Write("Prefab/Player.json", R"({"name": "Player", "children": [
        {"name": "Blades", "components": [{"type": "BoxCollider"}, {"type": "PlayerProxy"}],
         "children": [{"name": "Blade0", "active": false}]}]})");
    LogCapture log;
    StartRun();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             R"(Prefab/Player: the blades at "Blades" have no holder above their parent)"));
    // Unlike a missing PlayerProxy, a missing holder is logged but does not stop the run.
    EXPECT_TRUE(PlayerCtrl::Instance().RunCanStart());
    const float x = Row()->GetTransform().Position().x;
    Proxy().TryAdd();
    // Half a second leaves time for a sideways slide to show. Only x is compared, since the row
    // keeps driving along z.
    Seconds(0.5);
    EXPECT_EQ(Proxy().blade, 1);
    EXPECT_FLOAT_EQ(Row()->GetTransform().Position().x, x);
}

// The test road's finish line has no trigger collider: nothing switches the row to the bonus.
TEST_F(RunFixture, ARowFarPastTheFinishLineEndsItsRunAsLost)
{
    StartRun();
    const float finishZ = RoadCtrl::Instance().Finish()->Position().z;
    // Seconds from the start to kOverrun units past the finish at 6 units a second. The run is
    // checked half a second, or 3 units, before that limit and again as far after it.
    const double driveToLimit = (finishZ + RoadCtrl::kOverrun - PlayerCtrl::kStartPosition.z) / 6.0;
    LogCapture log;
    Seconds(driveToLimit - 0.5);
    EXPECT_EQ(m_gameOverSwitches, 0) << "ended before the limit";
    Seconds(1.0);
    EXPECT_EQ(m_gameOverSwitches, 1);
    EXPECT_FALSE(BattleCtrl::Instance().battleSuccess);
    EXPECT_FALSE(PlayerCtrl::Instance().canMove);
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"(met no trigger tagged "finish"; the run ends as lost)"));
    // The later frames prove that the row really stands still, not only that canMove is false.
    const float stoppedAt = Row()->GetTransform().Position().z;
    Frames(10);
    EXPECT_FLOAT_EQ(Row()->GetTransform().Position().z, stoppedAt);
}

TEST_F(RunFixture, ARigWithoutItsCameraGetsAPlainOneOnTheStartViewpoint)
{
    CameraCtrl& rig = *CameraCtrl::Instance();
    // The camera child is removed before Boot, so Boot finds none and has to create the
    // replacement.
    engine::Destroy(rig.GetTransform().GetChild(0)->GetGameObject());
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"(the object "CameraCtrl" has no child at "Main Camera")"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, R"(A plain camera stands in for the missing "Main Camera")"));
    engine::Transform* camera = rig.Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Parent(), &rig.GetTransform());
    // The replacement must also become the main camera, not merely exist under the rig.
    EXPECT_EQ(engine::Camera::Main(), camera->GetGameObject().GetComponent<engine::Camera>());
    EXPECT_NEAR(camera->Position().z, -3.5f, 1e-4);
}

} // namespace
} // namespace game
