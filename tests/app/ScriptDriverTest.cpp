#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "tests/TestSupport.h"

namespace app {
namespace {

// A driver with commands that succeed, fail and count how often they ran.
class ScriptDriverFixture : public ::testing::Test {
protected:
    ScriptDriverFixture()
    {
        driver.Register("tick", [this](const ScriptDriver::Args& args) {
            ++ticks;
            engine::JsonValue fields = engine::JsonValue::MakeObject();
            fields["args"] = static_cast<int>(args.size());
            return CommandReply::Ok(std::move(fields));
        });
        driver.Register("fail", [](const ScriptDriver::Args&) { return CommandReply::Failed("it could not"); });
        driver.Register("bad", [](const ScriptDriver::Args&) { return CommandReply::Malformed("bad form"); });
    }

    int Run(const std::string& script)
    {
        std::istringstream in(script);
        return driver.Run(in).RunToEnd();
    }

    std::ostringstream out;
    ScriptDriver driver{out};
    int ticks = 0;
};

TEST_F(ScriptDriverFixture, RepliesOneJsonLinePerCommand)
{
    EXPECT_EQ(Run("tick\n  # a comment\n\ntick a b\n"), 0);
    EXPECT_EQ(out.str(), "{\"cmd\":\"tick\",\"ok\":true,\"args\":0}\n{\"cmd\":\"tick\",\"ok\":true,\"args\":2}\n");
}

TEST_F(ScriptDriverFixture, HashInsideAnArgumentIsNotAComment)
{
    EXPECT_EQ(Run("tick SignWindow/panelDay/#1/btnCanGet\n"), 0);
    EXPECT_EQ(ticks, 1);
    EXPECT_NE(out.str().find("\"args\":1"), std::string::npos);
}

struct OutcomeCase {
    const char* name;
    const char* script;
    int status;
    int ticks;  // how many tick commands ran
};

class ScriptOutcomes : public ScriptDriverFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ScriptOutcomes, ExitStatusAndWhatRan)
{
    EXPECT_EQ(Run(GetParam().script), GetParam().status) << out.str();
    EXPECT_EQ(ticks, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScriptOutcomes,
    ::testing::Values(OutcomeCase{"AllGood", "tick\ntick\n", 0, 2},
                      OutcomeCase{"AFailureGoesOnAndExitsOne", "tick\nfail\ntick\n", 1, 2},
                      OutcomeCase{"AnUnknownCommandStopsAtOnce", "tick\nnope\ntick\n", 2, 1},
                      OutcomeCase{"MalformedWinsOverFailed", "fail\nbad\ntick\n", 2, 0},
                      OutcomeCase{"QuitEndsTheScript", "tick\nquit\ntick\n", 0, 1},
                      OutcomeCase{"QuitKeepsTheFailure", "fail\nquit\n", 1, 0},
                      OutcomeCase{"QuitTakesNoArguments", "quit x\ntick\n", 2, 0},
                      OutcomeCase{"EmptyScript", "", 0, 0}),
    testing_support::CaseName<OutcomeCase>);

TEST_F(ScriptDriverFixture, FailureRepliesCarryTheReason)
{
    Run("fail\nnope\n");
    EXPECT_EQ(out.str(), "{\"cmd\":\"fail\",\"ok\":false,\"error\":\"it could not\"}\n"
                         "{\"cmd\":\"nope\",\"ok\":false,\"error\":\"unknown command 'nope'\"}\n");
}

// A byte-order mark before the first command (as some editors save UTF-8) is not part of it;
// one anywhere else is.
TEST_F(ScriptDriverFixture, ALeadingByteOrderMarkIsSkipped)
{
    EXPECT_EQ(Run("\xEF\xBB\xBFtick\ntick\n"), 0) << out.str();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Run("tick\n\xEF\xBB\xBFtick\n"), 2);
}

// A reply echoes what it was given; bytes that are not UTF-8 are escaped, so the line stays JSON.
TEST_F(ScriptDriverFixture, RepliesAreValidJsonWhateverBytesTheScriptHolds)
{
    Run("t\xFFick\n");
    const std::string reply = out.str().substr(0, out.str().find('\n'));
    EXPECT_EQ(reply, "{\"cmd\":\"t\\ufffdick\",\"ok\":false,\"error\":\"unknown command 't\\ufffdick'\"}");
    const auto parsed = engine::JsonValue::Parse(reply);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
}

// A command that takes frames hands back to the script's driver between them; the next command
// waits until it has replied.
TEST_F(ScriptDriverFixture, ACommandThatTakesFramesHandsBackBetweenThem)
{
    driver.Register("wait", [](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        for (std::size_t i = 0; i < args.size(); ++i)
            co_await engine::HandBack{};
        co_return CommandReply::Ok();
    });
    std::istringstream in("wait a b\ntick\nwait\n");
    engine::Task<int> run = driver.Run(in);
    std::vector<std::string> seen;  // the replies after each resumption
    while (run.Resume())
        seen.push_back(out.str());
    EXPECT_EQ(run.TakeResult(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(out.str(), "{\"cmd\":\"wait\",\"ok\":true}\n{\"cmd\":\"tick\",\"ok\":true,\"args\":0}\n"
                         "{\"cmd\":\"wait\",\"ok\":true}\n");
}

TEST(ScriptDriverNumbers, ParseOnlyWholeTexts)
{
    EXPECT_EQ(ScriptDriver::ParseInteger("12"), 12);
    EXPECT_EQ(ScriptDriver::ParseInteger("-3"), -3);
    EXPECT_FALSE(ScriptDriver::ParseInteger("12x"));
    EXPECT_FALSE(ScriptDriver::ParseInteger(""));
    EXPECT_FALSE(ScriptDriver::ParseInteger("1.5"));
    EXPECT_EQ(ScriptDriver::ParseNumber("1.5"), 1.5);
    EXPECT_FALSE(ScriptDriver::ParseNumber("nan"));
    EXPECT_FALSE(ScriptDriver::ParseNumber("inf"));
    EXPECT_FALSE(ScriptDriver::ParseNumber("2s"));
}

// frames, seconds, hold and until take at most a day of game time: beyond that, a script asks
// for what it cannot mean (and would run for hours), so the command is refused.
TEST(ScriptDriverNumbers, DurationsRunFromNothingToADay)
{
    EXPECT_EQ(ScriptDriver::ParseSeconds("0"), 0.0);
    EXPECT_EQ(ScriptDriver::ParseSeconds("86400"), 86400.0);
    EXPECT_EQ(ScriptDriver::ParseFrames("5184000"), 5184000);
    for (const char* text : {"-0.5", "86400.01", "1e17", "1e300", "x"})
        EXPECT_FALSE(ScriptDriver::ParseSeconds(text)) << text;
    for (const char* text : {"-1", "5184001", "1000000000", "99999999999999999999", "1.5"})
        EXPECT_FALSE(ScriptDriver::ParseFrames(text)) << text;
}

} // namespace
} // namespace app
