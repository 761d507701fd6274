#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

// The file starts with the line the caller gives, then the lines from before the file existed.
TEST(LogFile, StartsWithTheFirstLineThenWhatCameBefore)
{
    Log::Warning("written before any file");
    testing_support::TempFolder folder;
    ASSERT_TRUE(Log::OpenFile(folder.Path(), "Recording this run to somewhere"));
    Log::Info("written after");
    Log::CloseFile();
    std::istringstream lines(testing_support::ReadFile(folder.Path() / "bladerow.log"));
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_NE(first.find("[info] Recording this run to somewhere"), std::string::npos) << first;
    EXPECT_NE(second.find("[warning] written before any file"), std::string::npos) << second;
    EXPECT_NE(third.find("written after"), std::string::npos) << third;
    // A second file of the same process does not repeat the early lines.
    ASSERT_TRUE(Log::OpenFile(folder.Path()));
    Log::CloseFile();
    EXPECT_EQ(testing_support::ReadFile(folder.Path() / "bladerow.log"), "");
}

// A worker thread reports its failures through the same log while the main thread writes.
TEST(LogThreads, EveryLineOfTwoThreadsArrives)
{
    constexpr int kLines = 3000;
    Log::SetConsoleLevel(LogLevel::Error);
    LogCapture capture;
    {
        std::jthread worker([] {
            for (int i = 0; i < kLines; ++i)
                Log::Info("from the worker {0}", i);
        });
        for (int i = 0; i < kLines; ++i)
            Log::Info("from the main thread {0}", i);
    }
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2 * kLines);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "from the worker 2999"));
}

} // namespace
} // namespace engine
