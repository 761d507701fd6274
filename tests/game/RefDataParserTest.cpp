/*
 * Feeds small tab-separated texts to D2TableMgr and compares the rows and the logged errors
 * exactly. Each ParseCase runs through one parameterized body, which starts a log capture, parses,
 * and turns the table into strings with Render so that a mismatch prints readably. Three plain
 * tests at the end cover what a case cannot express: a null resource, the table name taken from a
 * resource, and the lifetime of the parsed data. The expected error texts are matched word for
 * word, so changing a message in the parser means changing it here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"

namespace game {
namespace {

// A parsed table as comparable text: one entry per row, "key|name=value|name=value".
std::vector<std::string> Render(const ParsedTable& table)
{
    std::vector<std::string> rows;
    for (const auto& row : table) {
        // The key is printed apart from the cells because the two can differ: cell values are
        // trimmed, the key is not.
        std::string text = row.key;
        // Find can be dereferenced here because every name comes from the same row's Names().
        for (const std::string& name : row.values.Names())
            text += "|" + name + "=" + *row.values.Find(name);
        rows.push_back(text);
    }
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
    std::vector<std::string> errors = {};
    int fieldLine = 2;
    int contentLine = 3;
};

class TableParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TableParse, YieldsRowsAndErrorLines)
{
    const ParseCase& c = GetParam();
    engine::LogCapture capture;
    // The capture must already exist when parsing starts. The table name "t" is the one that
    // appears in the expected error texts.
    const ParsedTable table = D2TableMgr::LoadTableByText("t", c.text, c.fieldLine, c.contentLine);
    EXPECT_EQ(Render(table), c.rows);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), c.errors);
}

const std::vector<ParseCase> kParseCases = {
    {"EmptyText", "", {}},
    {"OnlyLineFeeds", "\n\n\n", {}},
    {"OneLine", "free text\n", {}},
    {"HeaderOnly", "free\nId\tName\n", {}},
    {"RowsInLineOrder", "free\nId\tName\n3\tc\n1\ta\n2\tb", {"3|Id=3|Name=c", "1|Id=1|Name=a", "2|Id=2|Name=b"}},
    {"CrLfLikeLf", "free\r\nId\tName\r\n1\tone\r\n2\ttwo\r\n", {"1|Id=1|Name=one", "2|Id=2|Name=two"}},
    {"CrLfSingleColumnKeyKeepsCarriageReturn", "free\r\nId\r\n7\r\n", {"7\r|Id=7"}},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "free\nId\tName\n1\tone\n", {"1|Id=1|Name=one"}},
    {"ByteOrderMarkNotInFirstFieldName", "\xEF\xBB\xBFId\tName\n1\tone\n", {"1|Id=1|Name=one"}, {}, 1, 2},
    {"ChineseText", "说明\n编号\t名字\n1\t刀\n", {"1|编号=1|名字=刀"}},
    {"InvalidByte", "free\nId\tName\n1\t\xFF\n2\tok\n", {"2|Id=2|Name=ok"}, {"ParseTable text is not valid UTF-8 (line 3, byte 15), name:t; the line is skipped"}},
    {"OverlongSequence", "free\nId\tName\n1\t\xC0\xAF\n2\tok\n", {"2|Id=2|Name=ok"}, {"ParseTable text is not valid UTF-8 (line 3, byte 15), name:t; the line is skipped"}},
    {"Surrogate", "free\nId\tName\n1\t\xED\xA0\x80\n2\tok\n", {"2|Id=2|Name=ok"}, {"ParseTable text is not valid UTF-8 (line 3, byte 15), name:t; the line is skipped"}},
    {"TruncatedAtEnd", "free\nId\tName\n0\tok\n1\t\xE5\x88", {"0|Id=0|Name=ok"}, {"ParseTable text is not valid UTF-8 (line 4, byte 20), name:t; the line is skipped"}},
    {"BadFieldLineDropsTheTable", "free\nId\tN\xFF\n1\tone\n", {}, {"ParseTable text is not valid UTF-8 (line 2, byte 9), name:t; the line is skipped"}},
    {"GbkEncodedChinese", "free\nId\tName\n1\t\xB5\xB6\n2\tok\n", {"2|Id=2|Name=ok"}, {"ParseTable text is not valid UTF-8 (line 3, byte 15), name:t; the line is skipped"}},
    {"EmptyLineDoesNotShiftNumbers", "free\nId\tName\n1\ta\n\nbad\n2\tb\n", {"1|Id=1|Name=a", "2|Id=2|Name=b"},
     {"这是一个空行,表:t , 行:4"}},
    {"BlankLineShiftsNumbers", "free\nId\tName\n1\ta\n  \nbad\n2\tb\n", {"1|Id=1|Name=a", "2|Id=2|Name=b"},
     {"这是一个空行,表:t , 行:5"}},
    {"LeadingEmptyLineIsNotCounted", "\nfree\nId\tName\n1\ta\n", {"1|Id=1|Name=a"}},
    {"LeadingBlankLineIsLineOne", " \nfree\nId\tName\n1\ta\n", {"Id|free=Id", "1|free=1"}},
    {"BlankFieldLine", "free\n \t \nA\tB\n1\t2\n", {}, {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
    {"ContentBeforeFieldLine", "free\n1\ta\nId\tName\n", {}, {"ParseTable fieldCnt null(fieldLine: 3), name: t"}, 3, 2},
    {"ShortRowGetsEmptyFields", "free\nA\tB\tC\tD\tE\n1\t2\t3\n", {"1|A=1|B=2|C=3|D=|E="}},
    {"LongRowIgnoresExtraValues", "free\nA\tB\tC\tD\tE\n1\t2\t3\t4\t5\t6\t7\n", {"1|A=1|B=2|C=3|D=4|E=5"}},
    {"LineWithoutTabRejectedWithTwoFields", "free\nId\tName\n1\ta\nlonely\n2\tb\n",
     {"1|Id=1|Name=a", "2|Id=2|Name=b"}, {"这是一个空行,表:t , 行:4"}},
    {"LineWithoutTabAcceptedWithOneField", "free\nId\n1\n2\n", {"1|Id=1", "2|Id=2"}},
    {"DuplicateKeyKeepsFirstRow", "free\nId\tName\n7\tfirst\n7\tsecond\n8\tother\n", {"7|Id=7|Name=first", "8|Id=8|Name=other"},
     {"An item with the same key has already been added. t : 键:7 , 行:4"}},
    {"KeyIsNotTrimmed", "free\nId\tName\n7\ta\n 7\tb\n", {"7|Id=7|Name=a", " 7|Id=7|Name=b"}},
    {"EmptyCells", "free\nA\tB\tC\n1\t\t3\n\tx\t\n", {"1|A=1|B=|C=3", "|A=|B=x|C="}},
    {"TabsOnlyLineIsBlank", "free\nA\tB\n\t\t\n1\t2\n", {"1|A=1|B=2"}},
    {"NamesAndValuesTrimmed", "free\n Id \t\u3000Name\u00A0\n1\t  one\t\n", {"1|Id=1|Name=one"}},
    {"RepeatedFieldNameLaterColumnWins", "free\nA\tB\tA\n1\t2\t3\n4\t5\n", {"1|B=2|A=3", "4|B=5|A="}},
    {"LinesBeforeContentLineNotRead", "free\nId\tName\nskipped\n1\ta\n", {"1|Id=1|Name=a"}, {}, 2, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& p) { return std::string(p.param.name); });

// TEST, unlike TEST_P, does not use the TableParse class, so there is no parameter here. Lines()
// is checked rather than only errors, so a message at another level would fail the test too.
TEST(TableParse, AbsentResourceGivesEmptyTableSilently)
{
    engine::LogCapture capture;
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).Empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(TableParse, ResourceNameNamesTheTableInErrorLines)
{
    engine::LogCapture capture;
    // "lonely" has no tab while the header has two fields, so the only row is rejected and the
    // table ends up empty.
    const TableText resource{"shop", "free\nId\tName\nlonely\n"};
    EXPECT_TRUE(D2TableMgr::LoadTable(&resource, 2, 3).Empty());
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), std::vector<std::string>{"这是一个空行,表:shop , 行:3"});
}

TEST(TableParse, RowsShareNoStateWithTheText)
{
    ParsedTable table;
    {
        std::string text = "free\nId\tName\n1\tone\n";
        table = D2TableMgr::LoadTableByText("t", text, 2, 3);
        // Overwriting the buffer at the same length, before the string goes out of scope, would
        // turn any view kept into it into x characters.
        text.assign(text.size(), 'x');
    }
    ASSERT_NE(table.Find("1"), nullptr);
    EXPECT_EQ(*table.Find("1")->Find("Name"), "one");
    EXPECT_EQ(table.Find("1")->Find("Missing"), nullptr);
}

} // namespace
} // namespace game
