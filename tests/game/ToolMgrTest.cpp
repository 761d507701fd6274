/*
 * Pins down the helpers of ToolMgr: random and weighted picks, damping and interpolation, time and
 * language texts, delayed callbacks and flashing. Pure calculations are called directly, while
 * tests that draw random numbers, read a service or run routines create a World first, which the
 * helpers find without being handed it. The timed tests start a routine and then call Tick in a
 * loop, so a delay turns into an exact frame number. Tables hold the inputs with the expected
 * results, and random helpers are called repeatedly to see their whole range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "game/services/ToolMgr.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

ToolMgr& Tools() { return ToolMgr::Instance(); }

// ---- random choices ------------------------------------------------------------------------

TEST(ToolMgrRandomRange, TwoElementsGiveEveryValueOfTheClosedRange)
{
    engine::World world;
    std::set<int> seen;
    // With three equally likely values, the chance that 300 draws miss one is negligible.
    // Comparing the whole set also catches a value outside 3 to 5.
    for (int i = 0; i < 300; ++i)
        seen.insert(Tools().RandomRange({3, 5, 99}));  // elements after the second are ignored
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

struct RangeCase {
    std::vector<int> list;
    int expected;
    bool logsError;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.list.size() << " elements"; }


class ToolMgrRandomRangeFixed : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ToolMgrRandomRangeFixed, GivesTheOnlyPossibleValue)
{
    engine::World world;
    LogCapture log;
    const RangeCase& c = GetParam();
    // Repeating the call keeps a lucky draw from passing as a fixed result.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Tools().RandomRange(c.list), c.expected);
    EXPECT_EQ(log.Contains(LogLevel::Error, "getrandom list is null"), c.logsError);
}

// The empty list gives 0 with an error, and a single element is returned as it is. The INT_MAX
// pair matters because adding 1 to form an exclusive upper bound would overflow an int.
INSTANTIATE_TEST_SUITE_P(Lists, ToolMgrRandomRangeFixed,
                         ::testing::Values(RangeCase{{}, 0, true}, RangeCase{{7}, 7, false},
                                           RangeCase{{4, 4}, 4, false},
                                           RangeCase{{9, 2}, 9, false},  // a reversed range stays at its start
                                           RangeCase{{INT_MAX, INT_MAX}, INT_MAX, false}));

TEST(ToolMgrRangeWithMax, ReachesIntMaxWithoutOverflow)
{
    engine::World world;
    std::set<int> seen;
    // The upper bound belongs to the range, although INT_MAX + 1 cannot be held in an int. All
    // three values have to turn up.
    for (int i = 0; i < 200; ++i)
        seen.insert(ToolMgr::RangeWithMax(INT_MAX - 2, INT_MAX));
    EXPECT_EQ(seen, (std::set<int>{INT_MAX - 2, INT_MAX - 1, INT_MAX}));
}

TEST(ToolMgrRandomAndRemove, RemovesWhatItReturns)
{
    engine::World world;
    std::vector<std::string> bag{"a", "b", "c", "d"};
    // A multiset keeps duplicates, so an element returned twice would show in the comparison, as
    // would one that was lost.
    std::multiset<std::string> drawn;
    while (!bag.empty()) {
        const std::size_t before = bag.size();
        drawn.insert(Tools().RandomAndRemove(bag));
        // The loop ends only because each call shrinks the bag by one.
        EXPECT_EQ(bag.size(), before - 1);
    }
    EXPECT_EQ(drawn, (std::multiset<std::string>{"a", "b", "c", "d"}));
}

TEST(ToolMgrRandomAndRemove, EmptyListGivesTheEmptyValueAndAnError)
{
    engine::World world;
    LogCapture log;
    std::vector<std::string> empty;
    // With nothing to draw, the result is the default value of the element type: an empty string
    // here and 0 for int below. Each call logs its own error, hence the count of two.
    EXPECT_EQ(Tools().RandomAndRemove(empty), "");
    std::vector<int> none;
    EXPECT_EQ(Tools().RandomAndRemove(none), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "getrandom list is null"));
}

TEST(ToolMgrRandomWithWeight, EachDrawPicksTheElementWhoseWeightCoversIt)
{
    engine::World world(std::make_unique<engine::FixedStepFrameClock>(), 42);
    // The running sums of the weights are 1, 1 and 4. B adds nothing to the sum, so no draw can
    // fall into its share.
    const std::vector<std::string> list{"A", "B", "C"};
    const std::vector<int> weights{1, 0, 3};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // The draw the call will make: 0 picks A; 1, 2 and 3 pick C; B (weight 0) never.
        engine::Random peek = world.GetRandom();
        // The generator was copied, so this draw leaves the world's own sequence untouched and the
        // call below receives the same number. That works only while RandomWithWeight makes its
        // first draw over the same range, 0 up to but not including the weight total of 4.
        const int draw = peek.Range(0, 4);
        const std::string picked = Tools().RandomWithWeight(list, weights);
        EXPECT_EQ(picked, draw == 0 ? "A" : "C") << "draw " << draw;
        seen.insert(picked);
    }
    // Makes sure the loop met both outcomes; otherwise the comparison above might have tested just
    // one of them.
    EXPECT_EQ(seen, (std::set<std::string>{"A", "C"}));
}

struct WeightCase {
    const char* name;
    std::vector<std::string> list;
    std::vector<int> weights;
    std::string expected;
    const char* error;  // nullptr: no error line
};
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }


class ToolMgrRandomWithWeightFallbacks : public ::testing::TestWithParam<WeightCase> {};

TEST_P(ToolMgrRandomWithWeightFallbacks, GiveTheDescribedValue)
{
    engine::World world;
    LogCapture log;
    const WeightCase& c = GetParam();
    EXPECT_EQ(Tools().RandomWithWeight(c.list, c.weights), c.expected);
    if (c.error)
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    else
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A list and weights of different lengths fall back to the first element with an error. A single
// element is returned before its weights matter, so the missing weight is no error. The empty list
// also has a mismatched count, yet the empty-list message is the one expected. Weights that are
// all zero give the empty value without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolMgrRandomWithWeightFallbacks,
    ::testing::Values(WeightCase{"Empty", {}, {1}, "", "getrandom list is null"},
                      WeightCase{"OneElementIgnoresWeights", {"X"}, {}, "X", nullptr},
                      WeightCase{"MoreWeightsThanElements", {"A", "B"}, {1, 2, 3}, "A", "list and weight count is unique"},
                      WeightCase{"FewerWeightsThanElements", {"A", "B"}, {5}, "A", "list and weight count is unique"},
                      WeightCase{"AllWeightsZero", {"A", "B"}, {0, 0}, "", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToolMgrSumList, SumsAndStaysWithinInt)
{
    EXPECT_EQ(Tools().SumList({}), 0);
    EXPECT_EQ(Tools().SumList({1, 0, 3}), 4);
    // The sum stops at the limits of int instead of wrapping round: twice INT_MAX stays INT_MAX,
    // and INT_MIN - 5 stays INT_MIN.
    EXPECT_EQ(Tools().SumList({INT_MAX, INT_MAX}), INT_MAX);
    EXPECT_EQ(Tools().SumList({INT_MIN, -5}), INT_MIN);
}

TEST(ToolMgrRangeTrueOrFalse, GivesBothAnswers)
{
    engine::World world;
    std::set<bool> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(ToolMgr::RangeTrueOrFalse());
    // A set of bool holds two elements only when both true and false have been drawn.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(ToolMgrRandom, SameSeedSameChoices)
{
    std::vector<int> first;
    std::vector<int> second;
    // Each pass builds its own world and destroys it at the end, so the second pass starts again
    // from seed 7 and not from where the first stopped.
    for (std::vector<int>* out : {&first, &second}) {
        engine::World world(std::make_unique<engine::FixedStepFrameClock>(), 7);
        for (int i = 0; i < 20; ++i)
            out->push_back(Tools().RandomRange({0, 1000}));
    }
    EXPECT_EQ(first, second);
}

// ---- damping and interpolation -------------------------------------------------------------

struct DampenCase {
    const char* name;
    // minStep is multiplied by elapsed, so it acts as a speed: 2 over 0.5 s moves the value by 1.
    // dampening adds a share of the remaining distance.
    float current, target, dampening, elapsed, minStep;
    float expected;
};
void PrintTo(const DampenCase& c, std::ostream* os) { *os << c.name; }


class ToolMgrDampen : public ::testing::TestWithParam<DampenCase> {};

TEST_P(ToolMgrDampen, MovesTowardTheTargetWithoutPassingIt)
{
    const DampenCase& c = GetParam();
    EXPECT_FLOAT_EQ(ToolMgr::Dampen(c.current, c.target, c.dampening, c.elapsed, c.minStep), c.expected);
}

// The share covered is 1 - e^(-dampening * elapsed). Here that is about 0.393, so the case going
// from 0 to 10 expects about 3.93.
const float kFactorHalf = 1.0f - std::pow(2.7182817f, -0.5f);  // dampening 1 over 0.5 s

// A step longer than the gap is cut to it: elapsed 1 and minStep 5 would move 5, but the target is
// 1 away. Dampening of 1000 leaves e^-1000, which is zero in float, so the value lands on the
// target. A negative minStep would lead away from the target and must leave the value at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolMgrDampen,
    ::testing::Values(
        // Without dampening the step is exactly elapsed × minStep.
        DampenCase{"NoDampeningUp", 0, 10, 0, 0.5f, 2, 1.0f},
        DampenCase{"NoDampeningDown", 10, 0, 0, 0.5f, 2, 9.0f},
        DampenCase{"StepReachesTarget", 0, 1, 0, 1, 1, 1.0f},
        DampenCase{"StepWouldPassTarget", 0, 1, 0, 1, 5, 1.0f},
        DampenCase{"StepWouldPassTargetDown", 1, 0, 0, 1, 5, 0.0f},
        DampenCase{"AtTarget", 3, 3, 4, 0.1f, 1, 3.0f},
        DampenCase{"DampenedShare", 0, 10, 1, 0.5f, 0, 10 * kFactorHalf},
        DampenCase{"StrongDampeningLandsOnTarget", 0, 10, 1000, 1, 0, 10.0f},
        DampenCase{"NoTimeNoMove", 2, 10, 5, 0, 3, 2.0f},
        DampenCase{"NegativeStepStaysPut", 2, 10, 0, 1, -3, 2.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToolMgrDampenFactor, ZeroWithoutDampeningAndRisesTowardOne)
{
    // If either argument is 0 the exponent is 0, and 1 - e^0 is 0.
    EXPECT_FLOAT_EQ(ToolMgr::DampenFactor(0, 5), 0.0f);
    EXPECT_FLOAT_EQ(ToolMgr::DampenFactor(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(ToolMgr::DampenFactor(1, 1), 1.0f - 1.0f / 2.7182817f);
    EXPECT_LT(ToolMgr::DampenFactor(1, 1), ToolMgr::DampenFactor(2, 1));
    // e^-100 is far below the precision of a float near 1, so the factor rounds to exactly 1.
    EXPECT_FLOAT_EQ(ToolMgr::DampenFactor(100, 1), 1.0f);
}

struct LerpCase {
    int a, b;
    float t;
    int expected;
};
void PrintTo(const LerpCase& c, std::ostream* os) { *os << c.a << " to " << c.b << " at " << c.t; }


class ToolMgrLerp : public ::testing::TestWithParam<LerpCase> {};

TEST_P(ToolMgrLerp, CutsTowardZeroAndClampsT)
{
    const LerpCase& c = GetParam();
    EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected);
}

// The fraction is cut from the offset before the start is added. From 10 to 0 at 0.55 the offset
// -5.5 becomes -5 and gives 5, where cutting the final 4.5 would give 4. t outside 0 to 1 is
// clamped, and NaN yields the start. The INT_MIN to INT_MAX distance does not fit in an int; as a
// float it rounds to 2^32, and 2^32 - 512 - 2^31 gives 2147483136.
INSTANTIATE_TEST_SUITE_P(Cases, ToolMgrLerp,
                         ::testing::Values(LerpCase{0, 10, 0.55f, 5}, LerpCase{10, 0, 0.55f, 5},
                                           LerpCase{3, 9, 0.0f, 3}, LerpCase{3, 9, -2.0f, 3},
                                           LerpCase{3, 9, 1.0f, 9}, LerpCase{3, 9, 7.5f, 9},
                                           LerpCase{3, 9, 0.5f, 6}, LerpCase{0, -10, 0.99f, -9},
                                           LerpCase{120, 260, 0.999f, 259}, LerpCase{5, 5, 0.3f, 5},
                                           LerpCase{3, 9, std::nanf(""), 3},
                                           LerpCase{INT_MIN, INT_MAX, 0.9999999f, 2147483136},
                                           LerpCase{INT_MAX, INT_MIN, 0.5f, -1}));

// ---- time texts ----------------------------------------------------------------------------

struct TimeCase {
    float seconds;
    // Matters only when seconds is exactly 0, where it chooses between dashes and zeros.
    bool containZero;
    const char* expected;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << (c.containZero ? " with zero" : ""); }


class ToolMgrGetTimeDesc : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ToolMgrGetTimeDesc, WritesMinutesAndSeconds)
{
    const TimeCase& c = GetParam();
    EXPECT_EQ(Tools().GetTimeDesc(c.seconds, c.containZero), c.expected);
}

// Fractions of a second are dropped: 754.9 becomes 754, which is 12 * 60 + 34. An input of 0.4 is
// not zero, so it shows 00:00 and not dashes. Minutes run past 59 because there is no hour field.
// Negative and NaN input count as 00:00, and 1e12 is limited to INT_MAX, 2147483647 = 35791394 *
// 60 + 7.
INSTANTIATE_TEST_SUITE_P(Cases, ToolMgrGetTimeDesc,
                         ::testing::Values(TimeCase{0, false, "--:--"}, TimeCase{0, true, "00:00"},
                                           TimeCase{0.4f, false, "00:00"}, TimeCase{9, false, "00:09"},
                                           TimeCase{65, false, "01:05"}, TimeCase{599.9f, true, "09:59"},
                                           TimeCase{600, false, "10:00"}, TimeCase{754.9f, false, "12:34"},
                                           TimeCase{3600, false, "60:00"}, TimeCase{6005, false, "100:05"},
                                           TimeCase{-3, false, "00:00"}, TimeCase{std::nanf(""), false, "00:00"},
                                           TimeCase{1e12f, false, "35791394:07"}));

// ---- language names ------------------------------------------------------------------------

struct LangCase {
    engine::Language lang;
    const char* expected;
};
void PrintTo(const LangCase& c, std::ostream* os) { *os << engine::LanguageName(c.lang); }


class ToolMgrGetLangDesc : public ::testing::TestWithParam<LangCase> {};

TEST_P(ToolMgrGetLangDesc, NamesTheLanguage)
{
    EXPECT_EQ(Tools().GetLangDesc(GetParam().lang), GetParam().expected);
}

using engine::Language;
// The texts are compared byte for byte, so accents and additions such as (BR) and (ES) are part of
// the contract.
INSTANTIATE_TEST_SUITE_P(
    Known, ToolMgrGetLangDesc,
    ::testing::Values(LangCase{Language::Chinese, "中文"}, LangCase{Language::Dutch, "Nederlands"},
                      LangCase{Language::French, "Français"}, LangCase{Language::German, "Deutsch"},
                      LangCase{Language::Greek, "Ελληνικά"}, LangCase{Language::Italian, "Italiano"},
                      LangCase{Language::Japanese, "日本語"}, LangCase{Language::Korean, "한국의"},
                      LangCase{Language::Portuguese, "Português (BR)"}, LangCase{Language::Romanian, "Română"},
                      LangCase{Language::Russian, "Русский"}, LangCase{Language::SerboCroatian, "Srpskohrvatski"},
                      LangCase{Language::Spanish, "Español (ES)"}, LangCase{Language::Turkish, "Türk"},
                      LangCase{Language::Ukrainian, "Українська"}));
// The match is on the exact enumerator: Chinese has its own name, but ChineseSimplified and
// ChineseTraditional fall through to English. The value 999 stands for no named enumerator here
// and must take the same default path.
INSTANTIATE_TEST_SUITE_P(
    OthersAreEnglish, ToolMgrGetLangDesc,
    ::testing::Values(LangCase{Language::English, "English"}, LangCase{Language::ChineseSimplified, "English"},
                      LangCase{Language::ChineseTraditional, "English"}, LangCase{Language::Unknown, "English"},
                      LangCase{Language::Swedish, "English"}, LangCase{static_cast<Language>(999), "English"}));

TEST(ToolMgrGetSystemLangDesc, ReadsTheDevicesLanguage)
{
    engine::World world;
    EXPECT_EQ(Tools().GetSystemLangDesc(), "English");  // no language service: nothing is named
    auto& language = world.Services().Provide<engine::SystemLanguage>(
        std::make_unique<engine::FixedSystemLanguage>(Language::German));
    EXPECT_EQ(Tools().GetSystemLangDesc(), "Deutsch");
    // Changing the service after a first call shows that the language is read on each call and not
    // remembered. The downcast fits the FixedSystemLanguage provided above.
    static_cast<engine::FixedSystemLanguage&>(language).Set(Language::ChineseSimplified);
    EXPECT_EQ(Tools().GetSystemLangDesc(), "English");
}

// ---- delayed callbacks ---------------------------------------------------------------------

struct DelayCase {
    const char* name;
    float timeScale;
    float delay;
    std::optional<std::uint64_t> firesAtFrame;  // at 1/60 s a frame; nullopt: never in 600 frames
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }


class ToolMgrDelayCallBack : public ::testing::TestWithParam<DelayCase> {};

TEST_P(ToolMgrDelayCallBack, FiresOnceInTheFrameGameTimeReachesTheDelay)
{
    const DelayCase& c = GetParam();
    engine::World world;
    world.GetTime().SetTimeScale(c.timeScale);
    std::vector<std::uint64_t> firedAt;
    // The callback captures the world and the vector by reference; both stay alive through all the
    // ticks below.
    Tools().DelayCallBack([&] { firedAt.push_back(world.GetTime().FrameCount()); }, c.delay);
    EXPECT_TRUE(firedAt.empty()) << "ran inside DelayCallBack";
    for (int i = 0; i < 600; ++i)
        world.Tick();
    if (c.firesAtFrame) {
        // The braces make a vector with one element, so this checks the frame and that the
        // callback ran just once. Parentheses would build that many zeros instead.
        EXPECT_EQ(firedAt, std::vector<std::uint64_t>{*c.firesAtFrame});
    } else {
        EXPECT_TRUE(firedAt.empty());
        EXPECT_GT(world.GetTime().UnscaledTime(), 9.0);  // real time went on; game time did not
    }
}

// Each frame adds timeScale / 60 s of game time. Half a second therefore takes 30 frames at scale
// 1, 60 at half speed and 15 at double speed. A delay of zero or less still waits for the next
// frame.
INSTANTIATE_TEST_SUITE_P(Cases, ToolMgrDelayCallBack,
                         ::testing::Values(DelayCase{"NoDelayNextFrame", 1, 0, 1},
                                           DelayCase{"NegativeDelayNextFrame", 1, -2, 1},
                                           DelayCase{"HalfSecond", 1, 0.5f, 30},
                                           DelayCase{"HalfSpeed", 0.5f, 0.5f, 60},
                                           DelayCase{"DoubleSpeed", 2, 0.5f, 15},
                                           DelayCase{"TimeStandsStill", 0, 0.5f, std::nullopt}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ToolMgrDelayCallBack, ResumesWhenTimeScaleReturns)
{
    engine::World world;
    world.GetTime().SetTimeScale(0);
    int calls = 0;
    Tools().DelayCallBack([&] { ++calls; }, 0.1f);
    for (int i = 0; i < 100; ++i)
        world.Tick();
    EXPECT_EQ(calls, 0);
    world.GetTime().SetTimeScale(1);
    // Six frames of 1/60 s make up the whole 0.1 s delay, so the 100 frames at scale 0 counted for
    // nothing and the waiting callback was kept.
    for (int i = 0; i < 6; ++i)
        world.Tick();
    EXPECT_EQ(calls, 1);
}

TEST(ToolMgrDelayCallBack, EmptyCallbackIsHarmless)
{
    engine::World world;
    Tools().DelayCallBack(nullptr, 0.05f);
    // Ten frames go well past the three that 0.05 s needs, so the moment of the call is included.
    for (int i = 0; i < 10; ++i)
        world.Tick();
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// ---- flashing ------------------------------------------------------------------------------

struct FlashCase {
    int flashNum;
    int hides;                  // times the object is hidden
    std::uint64_t lastChange;   // frame of the last change of ActiveSelf (0: none after the call)
    std::uint64_t endFrame;     // frame in which the routine ends (0: inside the call)
};
void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.flashNum; }


class ToolMgrFlashGo : public ::testing::TestWithParam<FlashCase> {};

// With flashNum 2 the object is hidden at frames 0, 6 and 12 and shown at 3, 9 and 15. The last
// wait then ends at frame 18, three frames after the last visible change.
TEST_P(ToolMgrFlashGo, HidesAndShowsFlashNumPlusOneTimesAndEndsActive)
{
    const FlashCase& c = GetParam();
    engine::World world;
    engine::GameObject& go = engine::GameObject::Create("blink");
    // Comparing with the count taken before the call keeps routines that were already running out
    // of the result.
    const std::size_t routinesBefore = world.Routines().Count();

    Tools().FlashGo(go, c.flashNum);
    int hides = go.ActiveSelf() ? 0 : 1;  // the first hiding happens inside the call
    bool wasActive = go.ActiveSelf();
    std::uint64_t lastChange = 0;
    // 0 means the routine was over when the call returned, as for a negative flashNum. The
    // all-ones value marks it as still running until the loop below finds its end.
    std::uint64_t endFrame = world.Routines().Count() == routinesBefore ? 0 : ~0ull;
    for (int i = 0; i < 120; ++i) {
        world.Tick();
        if (endFrame == ~0ull && world.Routines().Count() == routinesBefore)
            endFrame = world.GetTime().FrameCount();
        // Only changes between frames count, and a change from active to inactive is one hiding.
        // The old state has to be read before it is overwritten.
        if (go.ActiveSelf() != wasActive) {
            hides += wasActive ? 1 : 0;
            wasActive = go.ActiveSelf();
            lastChange = world.GetTime().FrameCount();
        }
    }
    EXPECT_EQ(hides, c.hides);
    EXPECT_EQ(lastChange, c.lastChange);
    EXPECT_EQ(endFrame, c.endFrame);
    EXPECT_TRUE(go.ActiveSelf());
}

// 0.05 s is 3 frames at 1/60 s; each cycle is 6 frames, and the last wait follows the last show.
INSTANTIATE_TEST_SUITE_P(Counts, ToolMgrFlashGo,
                         ::testing::Values(FlashCase{-1, 0, 0, 0}, FlashCase{0, 1, 3, 6}, FlashCase{2, 3, 15, 18},
                                           FlashCase{5, 6, 33, 36}),
                         [](const auto& param) {
                             // Test names may not contain a minus sign, so a negative number gets
                             // a word in its place.
                             const int n = param.param.flashNum;
                             return n < 0 ? std::string("Negative") : "Flash" + std::to_string(n);
                         });

TEST(ToolMgrFlashGo, StandsStillWhileTimeScaleIsZero)
{
    engine::World world;
    world.GetTime().SetTimeScale(0);
    engine::GameObject& go = engine::GameObject::Create("blink");
    Tools().FlashGo(go, 1);
    for (int i = 0; i < 60; ++i)
        world.Tick();
    // The first hiding happens inside the call, but the wait before showing runs on game time. At
    // scale 0 it never ends, so the object is still hidden.
    EXPECT_FALSE(go.ActiveSelf());
}

TEST(ToolMgrFlashGo, EndsQuietlyWhenTheObjectIsDestroyed)
{
    engine::World world;
    engine::GameObject& go = engine::GameObject::Create("blink");
    const std::size_t routinesBefore = world.Routines().Count();
    // Left alone, this would run for 11 cycles of 6 frames, 66 in all. The test ticks only 21
    // times, so the routine can be gone by then only because the object was destroyed.
    Tools().FlashGo(go, 10);
    world.Tick();
    engine::Destroy(go);
    for (int i = 0; i < 20; ++i)
        world.Tick();
    EXPECT_EQ(world.Routines().Count(), routinesBefore);
}

} // namespace
} // namespace game
