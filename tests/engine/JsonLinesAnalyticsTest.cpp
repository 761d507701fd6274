/*
 * Checks the analytics sinks: one appends each report to a file as a line of JSON, the other keeps
 * reports in memory. The file tests use a temporary folder, and a fixed clock makes the time
 * stamps exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// 20878 whole days of 86400 seconds, so it is midnight UTC and the expected stamps show just what
// the test adds.
const Clock::TimePoint kMarch1st(std::chrono::seconds(1803859200));

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, AppendsOneTimeStampedLinePerReport)
{
    testing_support::TempFolder temp;
    std::ofstream(temp / "analytics.jsonl") << "{\"earlier\":true}\n";
    FixedClock clock(kMarch1st + 250ms);
    // The lambda holds the clock by reference, so Advance(70s) moves later stamps from
    // 00:00:00.250 to 00:01:10.250.
    JsonLinesAnalytics analytics(temp / "analytics.jsonl", [&clock] { return clock.UtcNow(); });

    analytics.RunStarted("7");
    clock.Advance(70s);
    analytics.LevelCompleted(7);
    analytics.RunStarted("say \"hi\"\n");

    // Read while the sink is still alive, so each report has to reach the file before its call
    // returns.
    EXPECT_EQ(ReadLines(temp / "analytics.jsonl"),
              (std::vector<std::string>{
                  "{\"earlier\":true}",
                  R"({"time":"2027-03-01T00:00:00.250Z","event":"runStarted","level":"7"})",
                  R"({"time":"2027-03-01T00:01:10.250Z","event":"levelCompleted","level":7})",
                  R"({"time":"2027-03-01T00:01:10.250Z","event":"runStarted","level":"say \"hi\"\n"})",
              }));
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsAnErrorLineAndTheGameGoesOn)
{
    testing_support::TempFolder temp;
    // A plain file takes the folder's name, so nothing can be created beneath it and both writes
    // fail.
    std::ofstream(temp / "data") << "a file where the data folder should be";
    JsonLinesAnalytics analytics(temp / "data" / "analytics.jsonl");
    LogCapture log;
    analytics.RunStarted("1");
    analytics.LevelCompleted(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write the analytics report"));
}

TEST(RecordingAnalytics, KeepsTheReportsInOrder)
{
    RecordingAnalytics analytics;
    analytics.RunStarted("3");
    analytics.LevelCompleted(3);
    using Report = RecordingAnalytics::Report;
    // A report fills either the string or the number, by kind; the other stays empty or 0.
    EXPECT_EQ(analytics.Reports(), (std::vector<Report>{{RecordingAnalytics::Kind::RunStarted, "3", 0},
                                                         {RecordingAnalytics::Kind::LevelCompleted, "", 3}}));
}

} // namespace
} // namespace engine
