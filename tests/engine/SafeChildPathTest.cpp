/*
 * Checks that a file name joined to a folder is either kept as a direct child of it or refused
 * with a logged error. One table drives the accepted and refused names, and a separate test covers
 * how a NUL character is shown in the message.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SafeChildPath.h"

namespace engine {
namespace {

struct NameCase {
    std::string name;
    bool accepted;
};

// GoogleTest finds this overload by the argument's type and uses it to print a case, so messages
// show the name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    ::testing::internal::UniversalPrint(c.name, os);
}

class SafeChildPathCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeChildPathCases, KeepsTheFileInsideItsFolder)
{
    const NameCase& c = GetParam();
    LogCapture log;
    const auto path = SafeChildPath("/data/files", c.name);
    EXPECT_EQ(path.has_value(), c.accepted);
    if (c.accepted) {
        // The folder and the name must come back unchanged, so a name is not quietly repaired.
        EXPECT_EQ(path->parent_path(), std::filesystem::path("/data/files"));
        EXPECT_EQ(path->filename().string(), c.name);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused the file name"));
    }
}

// Names with a NUL are built with an explicit length, because a plain literal would end at that
// character.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeChildPathCases,
    ::testing::Values(NameCase{"level1.dp", true}, NameCase{"shot.png", true}, NameCase{".hidden", true},
                      NameCase{"a b.txt", true}, NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                      NameCase{"../escape.dp", false}, NameCase{"a/b.dp", false}, NameCase{"/etc/passwd", false},
                      NameCase{"dir\\file.dp", false}, NameCase{"a..b", false}, NameCase{"sub/../x", false},
                      NameCase{std::string("a\0b", 3), false}, NameCase{std::string(1, '\0'), false}));

TEST(SafeChildPath, ShowsANulInTheErrorLineAsAnEscape)
{
    LogCapture log;
    EXPECT_FALSE(SafeChildPath("/data", std::string("x\0y", 3)));
    // The expected text holds a backslash, an x and two zeros as visible characters, not a NUL.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "x\\x00y"));
}

} // namespace
} // namespace engine
