/*
 * Checks how DataFolder chooses its root, names the paths under it and makes the directories.
 * Resolve takes the environment values as arguments, so the cases run without touching the
 * process's environment. Create reports failure by returning false and logging an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

// For xdg and home, nullptr stands for a variable that is not set and "" for one that is set but
// empty.
struct ResolveCase {
    const char* label;
    std::optional<std::filesystem::path> chosen;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
};

void PrintTo(const ResolveCase& c, std::ostream* os)
{
    *os << c.label;
}

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolve, PicksTheFolder)
{
    const ResolveCase& c = GetParam();
    EXPECT_EQ(DataFolder::Resolve(c.chosen, c.xdg, c.home).Root(), c.expected) << c.label;
}

// Sources are tried in order: the chosen path as given, an absolute xdg plus "bladerow", home plus
// ".local/share/bladerow", then the working folder.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderResolve,
    ::testing::Values(
        ResolveCase{"the command line wins", std::filesystem::path("/tmp/run1"), "/xdg", "/home/u", "/tmp/run1"},
        ResolveCase{"XDG data home", std::nullopt, "/xdg", "/home/u", "/xdg/bladerow"},
        ResolveCase{"empty XDG falls back to HOME", std::nullopt, "", "/home/u", "/home/u/.local/share/bladerow"},
        ResolveCase{"unset XDG falls back to HOME", std::nullopt, nullptr, "/home/u", "/home/u/.local/share/bladerow"},
        ResolveCase{"a relative XDG is ignored", std::nullopt, "rel/xdg", "/home/u", "/home/u/.local/share/bladerow"},
        ResolveCase{"neither: beside the working folder", std::nullopt, nullptr, nullptr,
                    std::filesystem::current_path() / "bladerow-data"}));

TEST(DataFolder, NamesItsFiles)
{
    const DataFolder folder("/d");
    EXPECT_EQ(folder.LocalFiles(), std::filesystem::path("/d/files"));
    EXPECT_EQ(folder.AnalyticsFile(), std::filesystem::path("/d/analytics.jsonl"));
    // Pins the store's folder and leaves its file name free.
    EXPECT_EQ(folder.StoreFile().parent_path(), std::filesystem::path("/d"));
}

TEST(DataFolder, CreatesTheFolderAndItsLocalFilesFolder)
{
    testing_support::TempFolder temp;
    // Neither "a" nor "a/b" exists yet, so Create has to make the parents as well.
    const DataFolder folder(temp / "a/b");
    EXPECT_TRUE(folder.Create());
    EXPECT_TRUE(std::filesystem::is_directory(folder.LocalFiles()));
    EXPECT_TRUE(folder.Create()) << "an existing folder is fine";
}

TEST(DataFolder, AFileInTheWayIsAnErrorLineNotACrash)
{
    testing_support::TempFolder temp;
    std::ofstream(temp / "taken") << "x";
    // Must exist before Create runs, or the error line would not be captured.
    LogCapture log;
    EXPECT_FALSE(DataFolder(temp / "taken").Create());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot make the data folder"));
}

} // namespace
} // namespace engine
