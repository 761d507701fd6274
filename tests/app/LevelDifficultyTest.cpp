#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "tests/TestSupport.h"

namespace app {
namespace {

using testing_support::CaseName;

// The real program, headless, in a fresh data folder: the bot plays from the main menu. Runs are
// deterministic (fixed frame time, seeded noise), so these few runs give the same figures on any
// machine; the bounds leave room for small changes of the content.
class Measured {
public:
    Measured()
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        Options options;
        options.headless = true;
        options.dataDir = m_folder.Path().string();
        m_application = std::make_unique<Application>(options);
    }

    game::LevelTally::Totals Play(int level, int runs, game::Autopilot::Skill skill)
    {
        const auto tally = m_application->MeasureLevel(level, runs, skill);
        EXPECT_TRUE(tally) << tally.Error();
        return tally ? tally->Of(level) : game::LevelTally::Totals{};
    }

private:
    testing_support::TempFolder m_folder;
    std::unique_ptr<Application> m_application;
};

// Every press and release made the same time too late (or, negative, too early): the first level
// forgives a player whose timing is off by almost half a second, the last does not.
struct TimingCase {
    const char* name;
    int level;
    double late;  // seconds
    bool won;
};

class TimingCases : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimingCases, HowFarOffTheLevelForgives)
{
    Measured measured;
    const auto run = measured.Play(GetParam().level, 1, {0.0, GetParam().late});
    ASSERT_EQ(run.runs, 1);
    EXPECT_EQ(run.won, GetParam().won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, TimingCases,
                         ::testing::Values(TimingCase{"FirstLevelLate", 1, 0.4, true},
                                           TimingCase{"FirstLevelEarly", 1, -0.5, true},
                                           TimingCase{"LastLevelLate", 5, 0.4, false},
                                           TimingCase{"LastLevelEarly", 5, -0.4, false}),
                         CaseName<TimingCase>);

// On the last level a precise player wins every run at full score, an unsteady one hardly ever
// and with far less.
TEST(LevelDifficulty, PrecisionPaysOnTheLastLevel)
{
    Measured measured;
    const auto plain = measured.Play(5, 1, {});
    const auto precise = measured.Play(5, 3, {0.05, 0.0});
    const auto unsteady = measured.Play(5, 3, {0.3, 0.0});
    EXPECT_EQ(plain.won, 1);
    EXPECT_EQ(precise.won, 3);
    EXPECT_LE(unsteady.won, 1);
    EXPECT_GE(precise.MeanScore(), plain.MeanScore() - 1.0);
    EXPECT_LT(unsteady.MeanScore(), 0.6 * precise.MeanScore());
    EXPECT_LT(unsteady.MeanBlades(), precise.MeanBlades());
}

} // namespace
} // namespace app
