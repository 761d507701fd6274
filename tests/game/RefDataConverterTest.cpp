/*
 * Checks the two layers that turn a cell's text into a typed value. ValueConverter::ParseValue is
 * strict: it gives no value for bad text and logs why. The column getters of RefBase sit above it
 * and replace bad or missing cells with neutral values, differing in which cases they log; a
 * missing enumeration column also marks the row as failed. The tests compare error lines exactly,
 * so wording and order count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/TaskType.h"
#include "game/progression/UnLockType.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/ValueConverter.h"

namespace game {
namespace {

// One conversion: the cell (nullopt: absent), the expected value (nullopt: none) and the error
// line it writes (empty: none).
template <class T>
struct ConvertCase {
    std::optional<std::string> cell;
    std::optional<T> expected;
    std::string error = {};
};

template <class T>
void ExpectConversions(const std::vector<ConvertCase<T>>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE("cell: " + c.cell.value_or("<absent>"));
        engine::LogCapture capture;
        // A null pointer stands for an absent cell, which is an error, while an empty string is a
        // present cell and converts to a neutral value. A fresh capture for each case keeps its
        // error lines apart.
        const std::optional<T> value = ValueConverter::ParseValue<T>(c.cell ? &*c.cell : nullptr);
        EXPECT_EQ(value, c.expected);
        const std::vector<std::string> expectedErrors =
            c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error};
        EXPECT_EQ(capture.Texts(engine::LogLevel::Error), expectedErrors);
    }
}

TEST(ParseValue, Int32)
{
    // The type is named because it cannot be deduced from a braced list. Surrounding spaces and a
    // plus sign are accepted, but trailing letters are not, and 2147483648, one above the largest
    // int32, is refused and does not wrap.
    ExpectConversions<std::int32_t>({
        {"42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {"", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt,
         "ParseValue type:int32, value:2147483648, failed: not a decimal integer in the range of int32"},
        {"12abc", std::nullopt, "ParseValue type:int32, value:12abc, failed: not a decimal integer in the range of int32"},
        {"1.5", std::nullopt, "ParseValue type:int32, value:1.5, failed: not a decimal integer in the range of int32"},
        {"+", std::nullopt, "ParseValue type:int32, value:+, failed: not a decimal integer in the range of int32"},
        {std::nullopt, std::nullopt, "ParseValue type:int32, value:, failed: the value is absent"},
    });
}

TEST(ParseValue, Int64)
{
    // The first value does not fit in 32 bits. The minimum comes from numeric_limits because its
    // digits without the sign are one too large for a 64-bit literal, just as they are refused as
    // a cell further down.
    ExpectConversions<std::int64_t>({
        {"9000000000", 9000000000LL},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"", 0},
        {"9223372036854775808", std::nullopt,
         "ParseValue type:int64, value:9223372036854775808, failed: not a decimal integer in the range of int64"},
        {"x", std::nullopt, "ParseValue type:int64, value:x, failed: not a decimal integer in the range of int64"},
    });
}

TEST(ParseValue, Float)
{
    // The results are compared exactly, which works because values such as 1.5 and -2.25 have
    // exact binary forms. 1e99 is a valid number but far above the largest float.
    ExpectConversions<float>({
        {"0", 0.0f},
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"", 0.0f},
        {"1,5", std::nullopt, "ParseValue type:float, value:1,5, failed: not a finite decimal number in range"},
        {"inf", std::nullopt, "ParseValue type:float, value:inf, failed: not a finite decimal number in range"},
        {"nan", std::nullopt, "ParseValue type:float, value:nan, failed: not a finite decimal number in range"},
        {"1e99", std::nullopt, "ParseValue type:float, value:1e99, failed: not a finite decimal number in range"},
    });
}

TEST(ParseValue, Bool)
{
    ExpectConversions<bool>({
        {"true", true},
        {"FALSE", false},
        {" True ", true},
        {"", false},
        {"1", std::nullopt, "ParseValue type:bool, value:1, failed: neither true nor false"},
        {"yes", std::nullopt, "ParseValue type:bool, value:yes, failed: neither true nor false"},
    });
}

TEST(ParseValue, Text)
{
    // Trimming also covers the wide ideographic space U+3000, not just ASCII blanks.
    ExpectConversions<std::string>({
        {"刀", "刀"},
        {"  padded\u3000", "padded"},
        {"", ""},
        {std::nullopt, std::nullopt, "ParseValue type:string, value:, failed: the value is absent"},
    });
}

TEST(ParseValue, Enumeration)
{
    // A cell may hold a whole member name in any letter case or a number. The number need not
    // belong to a member, so 7 passes, but a partial name such as "Grade" does not, nor does a
    // number out of range.
    ExpectConversions<TaskType>({
        {"GradeNum", TaskType::GradeNum},
        {"gradenum", TaskType::GradeNum},
        {" 3 ", TaskType::BestScore},
        {"7", static_cast<TaskType>(7)},
        {"", TaskType::Nothing},
        {"Grade", std::nullopt, "ParseValue type:TaskType, value:Grade, failed: names no member and is not a number in range"},
        {"99999999999", std::nullopt,
         "ParseValue type:TaskType, value:99999999999, failed: names no member and is not a number in range"},
    });
}

// A row class that reads one column of each kind, for the getters.
class RefProbe : public RefBase {
public:
    // The scalar fields start at values that an empty cell never gives, so a test that finds 0,
    // false or None knows the getter really wrote it.
    std::int32_t Int = -1;
    float Float = -1;
    bool Bool = true;
    std::string Text = "unset";
    UnLockType Unlock = UnLockType::Task;
    std::vector<std::int32_t> Ints;

    std::string GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const RowMap& _value, int _line) override
    {
        RefBase::LoadByLine(_value, _line);
        // The order of these calls is the order of the error lines the tests expect, so moving one
        // changes the expected lists.
        Int = GetInt("Int");
        Float = GetFloat("Float");
        Bool = GetBool("Bool");
        Text = GetString("Text");
        Unlock = GetEnum<UnLockType>("Unlock");
        Ints = GetList<std::int32_t>("Ints");
    }
};

RowMap ProbeRow(const std::string& cell)
{
    return RowMap::FromPairs({{"Id", "1"}, {"Int", cell}, {"Float", cell}, {"Bool", cell}, {"Text", cell},
                              {"Unlock", cell}, {"Ints", cell}});
}

std::string ColumnError(const std::string& column, const std::string& value)
{
    return "表\"RefProbe\"：第5行第" + column + "列数据填写错误: " + value;
}

TEST(ColumnGetters, EmptyCellsGiveNeutralValuesSilently)
{
    engine::LogCapture capture;
    RefProbe probe;
    probe.LoadByLine(ProbeRow(""), 5);
    EXPECT_EQ(probe.Int, 0);
    EXPECT_EQ(probe.Float, 0.0f);
    EXPECT_FALSE(probe.Bool);
    EXPECT_EQ(probe.Text, "");
    EXPECT_EQ(probe.Unlock, UnLockType::None);
    // A wholly empty cell is an empty list, unlike an empty part between two separators, which
    // becomes 0.
    EXPECT_TRUE(probe.Ints.empty());
    EXPECT_FALSE(probe.Failure());
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST(ColumnGetters, DigitsThenLettersFailOnlyTheBoolLoudly)
{
    engine::LogCapture capture;
    RefProbe probe;
    // GetInt and GetFloat fall back to 0 without a line, although ParseValue called directly logs
    // this same cell. The bool and the enumeration log one line each, and the list logs two: one
    // for the bad element and one for the column. None of them fails the row.
    probe.LoadByLine(ProbeRow("12abc"), 5);
    EXPECT_EQ(probe.Int, 0);
    EXPECT_EQ(probe.Float, 0.0f);
    EXPECT_FALSE(probe.Bool);
    EXPECT_EQ(probe.Text, "12abc");
    EXPECT_EQ(probe.Unlock, UnLockType::None);
    EXPECT_EQ(probe.Ints, std::vector<std::int32_t>{0});
    EXPECT_FALSE(probe.Failure());
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  ColumnError("Bool", "12abc"),
                  "字段名Unlock:填写错误 UnLockType枚举不存在12abc这个值, 将返回一个默认值",
                  "ParseValue type:int32, value:12abc, failed: not a decimal integer in the range of int32",
                  ColumnError("Ints", "12abc"),
              }));
}

TEST(ColumnGetters, GoodCells)
{
    RefProbe probe;
    // Column lists are split at semicolons, so "1;;3" has three parts and the empty middle one
    // becomes 0.
    probe.LoadByLine(RowMap::FromPairs({{"Int", "-8"}, {"Float", "2.5"}, {"Bool", "TRUE"}, {"Text", "Hold {0} gold"},
                                        {"Unlock", "gold"}, {"Ints", "1;;3"}}),
                     5);
    EXPECT_EQ(probe.Int, -8);
    EXPECT_EQ(probe.Float, 2.5f);
    EXPECT_TRUE(probe.Bool);
    EXPECT_EQ(probe.Text, "Hold {0} gold");
    EXPECT_EQ(probe.Unlock, UnLockType::Gold);
    EXPECT_EQ(probe.Ints, (std::vector<std::int32_t>{1, 0, 3}));
    EXPECT_EQ(probe.line, 5);
}

TEST(ColumnGetters, MissingColumnsWriteColumnErrorsAndAMissingEnumFailsTheRow)
{
    engine::LogCapture capture;
    RefProbe probe;
    probe.LoadByLine(RowMap::FromPairs({{"Id", "1"}}), 5);
    EXPECT_EQ(probe.Int, 0);
    EXPECT_EQ(probe.Text, "");
    // The failure must be known to exist before the next line reads its kind; ASSERT ends the test
    // here if it does not.
    ASSERT_TRUE(probe.Failure());
    EXPECT_EQ(probe.Failure()->kind, "MissingColumn");
    // Once the row has failed the remaining getters read nothing, so the list writes no line.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), (std::vector<std::string>{ColumnError("Int", ""), ColumnError("Float", ""),
                                                             ColumnError("Bool", ""), ColumnError("Text", ""),
                                                             ColumnError("Unlock", "")}));
}

TEST(ColumnGetters, EnumerationCells)
{
    struct Case {
        std::string cell;
        UnLockType expected;
        bool errorLine;
    };
    for (const Case& c : std::vector<Case>{{"Task", UnLockType::Task, false},
                                           {"tAsK", UnLockType::Task, false},
                                           {"1", UnLockType::Gold, false},
                                           {"7", static_cast<UnLockType>(7), false},
                                           {"Diamond", UnLockType::None, true}}) {
        SCOPED_TRACE(c.cell);
        engine::LogCapture capture;
        RefProbe probe;
        // The other columns are present but empty, so they write nothing and the error count
        // reflects the Unlock cell alone.
        auto row = RowMap::FromPairs({{"Int", ""}, {"Float", ""}, {"Bool", ""}, {"Text", ""}, {"Unlock", c.cell}, {"Ints", ""}});
        probe.LoadByLine(row, 5);
        EXPECT_EQ(probe.Unlock, c.expected);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.errorLine ? 1 : 0);
    }
}

class ListProbe : public RefBase {
public:
    static std::vector<std::int32_t> Split(const std::string* text, char separator)
    {
        // This form of GetList works on a bare text and needs no loaded row, so it can be called
        // from a static function.
        return GetList<std::int32_t>(text, separator);
    }
};

TEST(ColumnGetters, ListFromText)
{
    engine::LogCapture capture;
    const std::string good = "4,5,,6";
    // A bad element keeps its place as 0, so "4,x" still gives two numbers, and it costs two
    // lines: one for the element and one with the whole text. Empty and null texts give an empty
    // list but log a line here, whereas an empty column cell is silent.
    EXPECT_EQ(ListProbe::Split(&good, ','), (std::vector<std::int32_t>{4, 5, 0, 6}));
    const std::string bad = "4,x";
    EXPECT_EQ(ListProbe::Split(&bad, ','), (std::vector<std::int32_t>{4, 0}));
    const std::string empty;
    EXPECT_TRUE(ListProbe::Split(&empty, ',').empty());
    EXPECT_TRUE(ListProbe::Split(nullptr, ',').empty());
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), (std::vector<std::string>{
                                       "ParseValue type:int32, value:x, failed: not a decimal integer in the range of int32",
                                       "字符串转换失败,原字符串为4,x",
                                       "原字符串：为空",
                                       "原字符串：为空",
                                   }));
}

TEST(TableName, IsTheClassNameWithoutItsPrefixInLowerCase)
{
    EXPECT_EQ(RefBase::TableNameOf<RefProbe>(), "probe");
}

} // namespace
} // namespace game
