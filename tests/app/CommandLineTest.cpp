/*
 * Checks what ParseCommandLine makes of an argument list: `options` is set when the line is
 * accepted, and otherwise it is empty and `error` holds the reason. Tables of accepted and refused
 * lines feed the parameterised suites, while single tests cover defaults and flags that depend on
 * one another, such as a screenshot in a headless run. Arguments are given without a program name,
 * so a case lists just what follows it. The last test searches the usage text for the flags and
 * controls it has to mention.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

// An accepted line and the four options it must give. An option the line leaves out is listed with
// its default; the case with no arguments pins these down: not headless, seed 1, no data folder,
// no script.
struct GoodCase {
    std::vector<std::string> args;
    bool headless;
    std::uint64_t seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> script;
};

class GoodCommandLines : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLines, Parse)
{
    const auto& c = GetParam();
    const ParseResult r = ParseCommandLine(c.args);
    // Stops the test on a refused line, because the checks below read through `options`; the
    // parser's reason is printed with the failure.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->headless, c.headless);
    EXPECT_EQ(r.options->seed, c.seed);
    EXPECT_EQ(r.options->dataDir, c.dataDir);
    EXPECT_EQ(r.options->script, c.script);
}

// Both spellings of a value are covered, `--seed 42` and `--seed=7`, and so are flags in different
// orders. A lone "-" after --script is its value and not a flag of its own.
INSTANTIATE_TEST_SUITE_P(
    Flags, GoodCommandLines,
    ::testing::Values(GoodCase{{}, false, 1, std::nullopt, std::nullopt},
                      GoodCase{{"--headless"}, true, 1, std::nullopt, std::nullopt},
                      GoodCase{{"--seed", "42", "--headless"}, true, 42, std::nullopt, std::nullopt},
                      GoodCase{{"--seed=7"}, false, 7, std::nullopt, std::nullopt},
                      GoodCase{{"--data-dir", "/tmp/x", "--script", "-"}, false, 1, "/tmp/x", "-"},
                      GoodCase{{"--script=run.txt", "--data-dir=d"}, false, 1, "d", "run.txt"}));

class BadCommandLines : public ::testing::TestWithParam<std::vector<std::string>> {};

// A refusal has two halves: no options, and a reason that is not empty. The wording is left open
// here; the tests that care about it search for a part of the message.
TEST_P(BadCommandLines, AreRefusedWithAReason)
{
    const ParseResult r = ParseCommandLine(GetParam());
    EXPECT_FALSE(r.options);
    EXPECT_FALSE(r.error.empty());
}

// A number has to be valid to its last character and in range: "12x", "-1" and a seed beyond 64
// bits are refused, and so are "nan" and "inf" for a time. A switch takes no value
// ("--headless=yes"), an empty text does not count as a folder or file, and a word without dashes
// is refused as well.
INSTANTIATE_TEST_SUITE_P(Flags, BadCommandLines,
                         ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"headless"},
                                           std::vector<std::string>{"--seed"},
                                           std::vector<std::string>{"--seed", "12x"},
                                           std::vector<std::string>{"--seed", "-1"},
                                           std::vector<std::string>{"--seed", "99999999999999999999999"},
                                           std::vector<std::string>{"--headless=yes"},
                                           std::vector<std::string>{"--data-dir", ""},
                                           std::vector<std::string>{"--script"},
                                           std::vector<std::string>{"--screenshot"},
                                           std::vector<std::string>{"--screenshot", ""},
                                           // a screenshot and fullscreen need a window
                                           std::vector<std::string>{"--headless", "--screenshot", "a.png"},
                                           std::vector<std::string>{"--fullscreen", "--headless"},
                                           std::vector<std::string>{"--fullscreen=1"},
                                           // the bot's timing: seconds from 0 to 5
                                           std::vector<std::string>{"--skill", "-0.1"},
                                           std::vector<std::string>{"--skill", "x"},
                                           std::vector<std::string>{"--skill", "nan"},
                                           std::vector<std::string>{"--skill", "inf"},
                                           std::vector<std::string>{"--skill", "5.5"},
                                           std::vector<std::string>{"--skill", "0.2s"},
                                           std::vector<std::string>{"--reaction", "-1"},
                                           std::vector<std::string>{"--reaction"},
                                           std::vector<std::string>{"--window-size", "800x600", "--headless"}));

TEST(Skill, GivesTheBotsTimingInSeconds)
{
    const ParseResult plain = ParseCommandLine({"--autoplay", "3"});
    ASSERT_TRUE(plain.options) << plain.error;
    // Without the two flags both times are exactly 0, so plain equality is enough here.
    EXPECT_EQ(plain.options->skill, 0.0);
    EXPECT_EQ(plain.options->reaction, 0.0);
    const ParseResult noisy = ParseCommandLine({"--autoplay", "3", "--skill", "0.25", "--reaction=0.1"});
    ASSERT_TRUE(noisy.options) << noisy.error;
    EXPECT_DOUBLE_EQ(noisy.options->skill, 0.25);
    EXPECT_DOUBLE_EQ(noisy.options->reaction, 0.1);
    // The upper bound belongs to the range: 5 is accepted, while 5.5 is among the refused lines
    // above. It also shows that --skill is accepted without --autoplay.
    EXPECT_TRUE(ParseCommandLine({"--skill", "5"}).options);
}

struct SizeCase {
    const char* text;
    std::optional<WindowSize> size;  // empty: refused
};

class WindowSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizes, AreTwoWholeNumbersInRange)
{
    const ParseResult r = ParseCommandLine({"--window-size", GetParam().text});
    // A refused size must name its flag in the message. The early return keeps these cases away
    // from the checks below, which need `options` to be set.
    if (!GetParam().size) {
        EXPECT_FALSE(r.options) << GetParam().text;
        EXPECT_NE(r.error.find("--window-size"), std::string::npos) << r.error;
        return;
    }
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->windowSize, GetParam().size);
}

// The bounds belong to the range: a width of 64 and a height of 16384 pass, 63 and 16385 do not.
// The separator is a single lower-case x between plain digits, so a capital X, a sign, spaces, a
// third number or a missing side are all refused.
INSTANTIATE_TEST_SUITE_P(Flags, WindowSizes,
                         ::testing::Values(SizeCase{"1920x1080", WindowSize{1920, 1080}},
                                           SizeCase{"64x16384", WindowSize{64, 16384}},
                                           SizeCase{"1920", std::nullopt}, SizeCase{"1920x", std::nullopt},
                                           SizeCase{"x1080", std::nullopt}, SizeCase{"1920X1080", std::nullopt},
                                           SizeCase{"1920x1080x2", std::nullopt}, SizeCase{"63x600", std::nullopt},
                                           SizeCase{"800x16385", std::nullopt}, SizeCase{"-800x600", std::nullopt},
                                           SizeCase{"+800x600", std::nullopt}, SizeCase{"800 x 600", std::nullopt},
                                           SizeCase{"", std::nullopt}));

TEST(WindowSize, IsTheRememberedOneUnlessAskedFor)
{
    // With no size asked for, the option stays empty instead of holding a default, which lets the
    // caller tell the two cases apart.
    EXPECT_EQ(ParseCommandLine({}).options->windowSize, std::nullopt);
    // The parentheses around the expected size are needed: the preprocessor does not see braces as
    // grouping and would split the macro's arguments at the comma.
    EXPECT_EQ(ParseCommandLine({"--window-size=720x1560"}).options->windowSize, (WindowSize{720, 1560}));
    EXPECT_NE(ParseCommandLine({"--headless", "--window-size=720x1560"}).error.find("needs a window"), std::string::npos);
}

TEST(Fullscreen, IsOffUnlessAskedFor)
{
    EXPECT_FALSE(ParseCommandLine({}).options->fullscreen);
    EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).options->fullscreen);
}

TEST(Screenshot, TakesAFileInAWindowedRun)
{
    const ParseResult r = ParseCommandLine({"--screenshot", "shot.png", "--script=s.txt"});
    ASSERT_TRUE(r.options) << r.error;
    // Comparing the optional itself with the text is enough: an empty optional is unequal to any
    // text, so the check fails without reading a value that is not there.
    EXPECT_EQ(r.options->screenshot, "shot.png");
    EXPECT_EQ(r.options->script, "s.txt");
    EXPECT_EQ(ParseCommandLine({"--headless"}).options->screenshot, std::nullopt);
    EXPECT_NE(ParseCommandLine({"--screenshot=x.png", "--headless"}).error.find("window"), std::string::npos);
}

TEST(Usage, NamesEveryFlag)
{
    const std::string usage = Usage();
    // The list is kept by hand, so a new flag is covered here once its name is added.
    for (const char* flag : {"--headless", "--data-dir", "--resources", "--seed", "--script", "--screenshot", "--version",
                             "--help", "--fullscreen", "--window-size", "--autoplay", "--skill", "--reaction"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    // Keys and gamepad controls belong in the usage text too, spelled exactly as here, since the
    // search is case-sensitive.
    for (const char* key : {"Space", "Up", "W", "Escape", "P", "Enter", "F11", "Alt+Enter", "F3", "gamepad A",
                            "right trigger", "gamepad Start"})
        EXPECT_NE(usage.find(key), std::string::npos) << key;
}

} // namespace
} // namespace app
