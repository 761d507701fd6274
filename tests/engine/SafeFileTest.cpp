/*
 * Tests the storage helpers on real files: which names are refused, how a file is replaced as a
 * whole, how it is read back, and how a byte order mark selects the text encoding. The file tests
 * work in a temporary folder of their own and look at both the returned result and what is left on
 * disk. The name and encoding checks run from tables and touch no files.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/SafeChildPath.h"
#include "engine/storage/SafeFile.h"
#include "engine/storage/TextEncoding.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

using testing_support::PrintTo;

using testing_support::TempFolder;

struct FileNameCase {
    // Labels the case in the test's name, where GoogleTest allows only letters, digits and
    // underscores. The file name under test therefore needs a field of its own.
    const char* name;
    std::string fileName;
    bool accepted;
};

class FileNameCheck : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameCheck, AcceptsPlainNamesOnly)
{
    // An empty result means that the name is acceptable. Otherwise it holds the reason, which is
    // printed if the expectation fails.
    const auto refused = UnsafeNameReason(GetParam().fileName);
    EXPECT_EQ(!refused.has_value(), GetParam().accepted) << refused.value_or("accepted");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameCheck,
    ::testing::Values(FileNameCase{"Plain", "save1", true}, FileNameCase{"WithDot", "level.backup", true},
                      FileNameCase{"Unicode", "\xE5\x85\xB3\xE5\x8D\xA1", true}, FileNameCase{"Braces", "x{0}y", true},
                      FileNameCase{"Empty", "", false}, FileNameCase{"Slash", "a/b", false},
                      FileNameCase{"Absolute", "/etc/passwd", false}, FileNameCase{"Backslash", "a\\b", false},
                      FileNameCase{"Parent", "..", false}, FileNameCase{"ParentPrefix", "../x", false},
                      FileNameCase{"DotDotInside", "a..b", false}, FileNameCase{"Dot", ".", false},
                      FileNameCase{"Nul", std::string("a\0b", 3), false}),
    testing_support::CaseName<FileNameCase>);

TEST(SafeFileWrite, ReplacesTheFileAndLeavesNoTemporary)
{
    TempFolder folder;
    // The old content is longer than the new, so a write that left the old tail in place would be
    // noticed.
    const auto file = folder.Write("save.dp", "old content that is longer");
    const auto written = SafeFile::WriteAtomically(file, std::string_view("new"));
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(*written, 3u);
    EXPECT_EQ(testing_support::ReadFile(file), "new");
    // The iterator counts the entries of the folder itself, and one entry means that no temporary
    // file stayed beside the new one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SafeFileWrite, FailureLeavesTheOldStateAndNoTemporary)
{
    TempFolder folder;
    // A folder where the file should go: the rename fails whatever the user's rights.
    std::filesystem::create_directories(folder.Path() / "save.dp" / "inner");
    const auto written = SafeFile::WriteAtomically(folder.Path() / "save.dp", std::string_view("data"));
    EXPECT_FALSE(written.Ok());
    // The message has to name the file, so that the caller can report the error as it is.
    EXPECT_NE(written.Error().find("save.dp"), std::string::npos) << written.Error();
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "save.dp" / "inner"));
    // The one entry is the folder save.dp. Its inner folder is a level deeper and is not counted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SafeFileWrite, MissingFolderIsAFailure)
{
    TempFolder folder;
    const auto written = SafeFile::WriteAtomically(folder.Path() / "none" / "save.dp", std::string_view("data"));
    EXPECT_FALSE(written.Ok());
    // The write must not create the missing folder on its own.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none"));
}

TEST(SafeFileRead, GivesEveryByteOrSaysWhy)
{
    TempFolder folder;
    // Five bytes with an explicit length. The NUL would cut off a read that treats the data as a C
    // string, and the CR LF would change under the newline translation of text mode on Windows.
    const std::string bytes("a\0b\r\n", 5);
    const auto file = folder.Write("f.bin", bytes);
    const auto read = SafeFile::ReadText(file);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(*read, bytes);
    EXPECT_EQ(SafeFile::ReadBytes(file)->size(), 5u);
    const auto missing = SafeFile::ReadText(folder.Path() / "none.bin");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("none.bin"), std::string::npos);
    // Opening a folder can succeed on some platforms, so this must come back as a failure and not
    // as empty text.
    EXPECT_FALSE(SafeFile::ReadText(folder.Path()).Ok());  // a folder is no file
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    // The expected result in UTF-8, whatever encoding the bytes use.
    std::string text;
};

class ByteOrderMark : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ByteOrderMark, DecidesTheEncoding)
{
    EXPECT_EQ(TextEncoding::DecodeByByteOrderMark(GetParam().bytes), GetParam().text);
}

// Without a mark the bytes pass through as UTF-8, and a mark itself does not appear in the text.
// In UTF-16 the mark also sets the byte order: the pair E9 00 after FF FE is the unit 00E9, which
// becomes C3 A9. Half a surrogate pair or a single leftover byte turns into the replacement
// character EF BF BD, so damaged input still gives valid text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteOrderMark,
    ::testing::Values(EncodingCase{"NoMarkIsUtf8", "h\xC3\xA9", "h\xC3\xA9"},
                      EncodingCase{"Utf8MarkDropped", "\xEF\xBB\xBFhi\n", "hi\n"},
                      EncodingCase{"Empty", "", ""},
                      EncodingCase{"Utf16LittleEndian", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
                      EncodingCase{"Utf16BigEndian", std::string("\xFE\xFF\0h\x4E\x2D", 6), "h\xE4\xB8\xAD"},
                      EncodingCase{"Utf16SurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
                                   "\xF0\x9F\x98\x80"},
                      EncodingCase{"Utf16LoneSurrogate", std::string("\xFF\xFE\x3D\xD8", 4), "\xEF\xBF\xBD"},
                      EncodingCase{"Utf16OddByte", std::string("\xFF\xFEh\0x", 5), "h\xEF\xBF\xBD"}),
    testing_support::CaseName<EncodingCase>);

} // namespace
} // namespace engine
