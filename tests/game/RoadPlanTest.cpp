#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/automation/RoadPlan.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using Need = RoadPlan::Need;
using testing_support::CaseName;

// The leads in units at the row's 6 units a second.
constexpr float kWallLead = 6.0f * RoadPlan::kObstacleLead;
constexpr float kSoapLead = 6.0f * RoadPlan::kSoapLead;
constexpr Need Soap(float start, float end) { return {start, end, true, false}; }
constexpr Need Wall(float start, float end) { return {start, end, false, true}; }
constexpr Need Beam(float start, float end) { return {start, end, true, true}; }

struct PlanCase {
    const char* name;
    std::vector<Need> needs;
    std::vector<RoadPlan::Switch> switches;
};

class PlanCases : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanCases, SwitchWhereTheRoadAllows)
{
    const std::vector<RoadPlan::Switch> got = RoadPlan::Switches(GetParam().needs);
    ASSERT_EQ(got.size(), GetParam().switches.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].z, GetParam().switches[i].z, 1e-4f) << "switch " << i;
        EXPECT_EQ(got[i].low, GetParam().switches[i].low) << "switch " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PlanCases,
    ::testing::Values(
        PlanCase{"NothingToDo", {}, {}},
        PlanCase{"WallsAloneNeedNoTouch", {Wall(10, 11), Wall(20, 21)}, {}},
        // Down a soap block's lead before it; the row stays down after the last need.
        PlanCase{"SoapOnAFreeRoad", {Soap(20, 22)}, {{20 - kSoapLead, true}}},
        PlanCase{"SoapBeamSoapInOneHold", {Soap(20, 22), Beam(25, 26), Soap(40, 42)}, {{20 - kSoapLead, true}}},
        // Room for both leads: up an obstacle's lead before the wall, down a block's before the soap.
        PlanCase{"RoomyWallBetweenBlocks", {Soap(10, 12), Wall(20, 21), Soap(30, 32)},
                 {{10 - kSoapLead, true}, {20 - kWallLead, false}, {30 - kSoapLead, true}}},
        // 1.5 units of room between a wall and a soap block: shared in proportion to the leads.
        PlanCase{"TightBlockBehindAWall", {Wall(10, 11), Soap(12.5f, 14)},
                 {{11 + 1.5f * kWallLead / (kWallLead + kSoapLead), true}}},
        PlanCase{"TightBlockBeforeAWall", {Soap(10, 11), Wall(12.5f, 14)},
                 {{10 - kSoapLead, true}, {11 + 1.5f * kSoapLead / (kWallLead + kSoapLead), false}}},
        // Between two obstacles the room is shared evenly.
        PlanCase{"TightWallThenBeam", {Wall(10, 11), Beam(13, 14)}, {{12.0f, true}}},
        PlanCase{"TightBeamThenWall", {Beam(10, 11), Wall(13, 14)}, {{10 - kWallLead, true}, {12.0f, false}}}),
    CaseName<PlanCase>);

} // namespace
} // namespace game
