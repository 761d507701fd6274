#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

} // namespace
} // namespace engine
