/*
 * Checks the engine's seeded random generator against fixed numbers, against itself and against
 * the statistics its draws should show. Each test builds its own generator from a literal seed, so
 * a run gives the same draws each time and a failure can be repeated. Integer ranges go through a
 * table of cases, including empty and reversed ones, while float and Gaussian draws are judged
 * over thousands of samples.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Takes the generator by reference, so the draws advance the caller's own object and a second call
// goes on where the first stopped.
std::vector<std::uint32_t> Draw(Random& random, int count)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.NextU32());
    return out;
}

// The sequences of xoshiro128** seeded through splitmix64, computed independently: a level
// built from a seed must look the same on every machine and compiler.
TEST(Random, GivesTheSameSequenceEverywhere)
{
    Random one(1);
    EXPECT_EQ(Draw(one, 4), (std::vector<std::uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}));
    Random answer(42);
    EXPECT_EQ(Draw(answer, 4), (std::vector<std::uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));
}

TEST(Random, SameSeedSameSequenceAndReseedingStartsOver)
{
    Random a(7);
    Random b(7);
    Random c(8);
    const auto first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    // Seeding must throw away the state left by the 100 draws above, so that the next draw is the
    // first of the sequence again.
    a.Seed(7);
    EXPECT_EQ(first, Draw(a, 100));
}

struct IntRangeCase {
    std::string name;
    int min;
    int maxExclusive;
    // Set where 2000 draws are plenty to hit the whole range, such as the six values of 1 to 6. It
    // must stay false for Widest, whose maxExclusive - min does not fit in an int.
    bool expectEveryValue;
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInsideTheRange)
{
    const IntRangeCase& c = GetParam();
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(c.min, c.maxExclusive);
        // A range without values gives its lower bound: {9, 2} yields 9 on each draw.
        if (c.maxExclusive <= c.min) {
            ASSERT_EQ(v, c.min);
        } else {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
        }
        seen.insert(v);
    }
    if (c.expectEveryValue) {
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntRangeCase{"Dice", 1, 7, true}, IntRangeCase{"Negative", -5, 5, true},
                                           IntRangeCase{"Single", 4, 5, true},
                                           IntRangeCase{"Empty", 4, 4, false},
                                           IntRangeCase{"Reversed", 9, 2, false},
                                           IntRangeCase{"Widest", INT_MIN, INT_MAX, false}),
                         [](const auto& p) { return p.param.name; });

TEST(Random, FloatsStayInsideTheirRanges)
{
    Random random(11);
    // Starting at the opposite ends lets the first draw replace both values.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        // The upper bound is allowed here, unlike in the integer ranges and in Value().
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

// The bot's timing noise rests on these draws: centred, unit deviation, the tails where a normal
// distribution has them (about 4.6 % beyond two deviations), and finite.
TEST(Random, GaussianDrawsHaveUnitDeviation)
{
    Random random(5);
    constexpr int kDraws = 20000;
    double sum = 0;
    double squares = 0;
    int beyondTwo = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double g = random.Gaussian();
        ASSERT_TRUE(std::isfinite(g));
        sum += g;
        squares += g * g;
        beyondTwo += std::abs(g) > 2.0 ? 1 : 0;
    }
    // With 20000 draws the standard error of the mean is about 0.007, so 0.03 leaves some four of
    // them as margin.
    EXPECT_NEAR(sum / kDraws, 0.0, 0.03);
    // The squares are taken about zero, not about the sample mean, which works because the line
    // above holds the mean near zero.
    EXPECT_NEAR(std::sqrt(squares / kDraws), 1.0, 0.03);
    EXPECT_NEAR(static_cast<double>(beyondTwo) / kDraws, 0.0455, 0.006);
}

} // namespace
} // namespace engine
