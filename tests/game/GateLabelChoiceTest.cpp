/*
 * Checks which gates ChooseLabelledGates picks: starting from the highest lit gate, or from the
 * lowest gate if none is lit, it labels up to `count` gates going upwards. Gates and results are
 * written as strings, one character a gate.
 */
#include "game/gameplay/GateLabelChoice.h"

#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

// Gates written bottom to top unless a case says otherwise: '.' unlit, '*' lit; the expected
// labels '#' labelled, '.' not.
struct ChoiceCase {
    const char* name;
    std::vector<float> heights;
    // Must be as long as `heights`, because both are read with the same index.
    std::string lit;
    int count;
    std::string labelled;
};

class GateLabelChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(GateLabelChoice, LabelsTheRowsGateAndTheNextOnesAbove)
{
    const ChoiceCase& c = GetParam();
    std::vector<GateMark> gates;
    for (std::size_t i = 0; i < c.heights.size(); ++i)
        gates.push_back({c.heights[i], c.lit[i] == '*'});
    std::string labelled;
    for (const bool l : ChooseLabelledGates(gates, c.count))
        labelled += l ? '#' : '.';
    EXPECT_EQ(labelled, c.labelled);
}

const std::vector<float> kZone{5, 6, 7, 8, 9, 10, 11};

// In HalfWayUp the gates at 5 to 8 are lit, so 8, 9 and 10 get labels. In ListedOutOfOrder the
// highest lit gate is 7, so 7, 8 and 9 are chosen, and the marks stay at their places in the list:
// last, sixth and first.
INSTANTIATE_TEST_SUITE_P(
    Zones, GateLabelChoice,
    ::testing::Values(ChoiceCase{"BeforeTheZoneTheLowestOnes", kZone, ".......", 3, "###...."},
                      ChoiceCase{"InTheFirstGate", kZone, "*......", 3, "###...."},
                      ChoiceCase{"HalfWayUp", kZone, "****...", 3, "...###."},
                      ChoiceCase{"NearTheTopFewerAreLeft", kZone, "******.", 3, ".....##"},
                      ChoiceCase{"AtTheTopOnlyItsOwn", kZone, "*******", 3, "......#"},
                      // Listed in any order: the choice goes by height.
                      ChoiceCase{"ListedOutOfOrder", {9, 5, 11, 6, 10, 8, 7}, ".*.*..*", 3, "#....##"},
                      ChoiceCase{"NoGates", {}, "", 3, ""},
                      ChoiceCase{"NoneWanted", kZone, "**.....", 0, "......."}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace game
