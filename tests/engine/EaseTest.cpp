/*
 * Checks Evaluate for a table of easing curves: exactly 0 and 1 at the ends, the closed-form value
 * in the middle, and clamping of progress below 0 or above 1. Two further tests look between those
 * points, at the symmetry of the in-out curves and at curves that leave the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float half;  // the value at t = 0.5, from the curve's closed form
};

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, StartAtZeroPassTheMiddleAndLandOnOne)
{
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    // Compared exactly, so that an eased value ends right on its target and not merely near it.
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
}

TEST_P(EaseCurves, ClampProgressOutsideTheDuration)
{
    const EaseCase& c = GetParam();
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 3.0f), 1.0f);
}

// Works out to 0.25 * (1.35079 - 1.70158), about -0.0877. OutBack mirrors it, so its middle is
// about 1.0877.
const float kInBackHalf = 0.25f * (2.70158f * 0.5f - 1.70158f);
// This is -1/32 * 0.5 = -1/64, and OutElastic mirrors it to 1 + 1/64.
const float kInElasticHalf = -std::pow(2.0f, -5.0f) * 0.5f;

INSTANTIATE_TEST_SUITE_P(
    All, EaseCurves,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InQuad", Ease::InQuad, 0.25f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                      EaseCase{"InCubic", Ease::InCubic, 0.125f}, EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                      EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                      EaseCase{"InSine", Ease::InSine, 1.0f - std::sqrt(0.5f)},
                      EaseCase{"OutSine", Ease::OutSine, std::sqrt(0.5f)},
                      EaseCase{"InOutSine", Ease::InOutSine, 0.5f}, EaseCase{"InBack", Ease::InBack, kInBackHalf},
                      EaseCase{"OutBack", Ease::OutBack, 1.0f - kInBackHalf},
                      EaseCase{"InOutBack", Ease::InOutBack, 0.5f},
                      EaseCase{"InElastic", Ease::InElastic, kInElasticHalf},
                      EaseCase{"OutElastic", Ease::OutElastic, 1.0f - kInElasticHalf},
                      EaseCase{"InOutElastic", Ease::InOutElastic, 0.5f}),
    testing_support::CaseName<EaseCase>);

// The two halves mirror each other around (0.5, 0.5), so values at t and 1 - t add up to 1.
TEST(EaseCurves, InOutCurvesAreSymmetric)
{
    for (const Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack, Ease::InOutElastic})
        for (const float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f)
                << static_cast<int>(ease) << " at " << t;
}

TEST(EaseCurves, OvershootingCurvesLeaveTheUnitRange)
{
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.0f);
}

} // namespace
} // namespace engine
