/*
 * Checks how parsed table rows become typed records, and what a lookup does for a key that is not
 * there. Short tab-separated texts, or rows built by hand, go through D2TableMgr::LoadByTable into
 * a RecordTable; the tests then read the records and the captured log. A row that cannot be bound
 * is dropped and reported while its neighbours load. The record tables are static, so what one
 * test loads stays until it is cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefModel.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace game {
namespace {

class RowBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        RefShop::cacheMap.Clear();
        RefTask::cacheMap.Clear();
        RefModel::cacheMap.Clear();
    }

    template <class TValue>
    static void Bind(RecordTable<std::int32_t, TValue>& table, const std::string& text)
    {
        EXPECT_TRUE(D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("t", text, 2, 3)));
    }
};

TEST_F(RowBinding, LaterRowWithSameNumericKeyReplacesInPlace)
{
    Bind(RefShop::cacheMap, "free\nItemId\tUnLockType\tParam\tDesc\n1\tNone\t0\tfirst\n2\tGold\t100\tsecond\n01\tTask\t3\tthird\n");
    ASSERT_EQ(RefShop::cacheMap.Size(), 2u);
    EXPECT_EQ(RefShop::cacheMap.At(0).first, 1);
    EXPECT_EQ(RefShop::cacheMap.At(0).second->Desc, "third");
    EXPECT_EQ(RefShop::cacheMap.At(0).second->line, 5);
    EXPECT_EQ(RefShop::cacheMap.At(1).first, 2);
}

TEST_F(RowBinding, KeysThatAreNotNumbersAreStoredUnderZeroSilently)
{
    engine::LogCapture capture;
    // Neither "abc" nor an empty ItemId converts to a number; both fall back to key 0, the same
    // key a real item 0 would have.
    Bind(RefShop::cacheMap, "free\nItemId\tUnLockType\tParam\tDesc\nabc\tNone\t0\tletters\n");
    ASSERT_NE(RefShop::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefShop::cacheMap.Find(0)->Desc, "letters");
    RefShop::cacheMap.Clear();
    Bind(RefShop::cacheMap, "free\nItemId\tUnLockType\tParam\tDesc\n\tNone\t0\tnothing\n");
    ASSERT_NE(RefShop::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefShop::cacheMap.Find(0)->Desc, "nothing");
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(RowBinding, RowWithoutItsEnumerationColumnIsLeftOut)
{
    engine::LogCapture capture;
    ParsedTable rows;
    rows.Add("1", RowMap::FromPairs({{"TaskId", "1"}, {"TaskType", "SignInDay"}, {"Condition", "3"}}));
    rows.Add("2", RowMap::FromPairs({{"TaskId", "2"}, {"Condition", "5"}}));
    rows.Add("3", RowMap::FromPairs({{"TaskId", "3"}, {"TaskType", "GameTimes"}, {"Condition", "9"}}));
    EXPECT_TRUE(D2TableMgr::LoadByTable(RefTask::cacheMap, rows));
    EXPECT_EQ(RefTask::cacheMap.Size(), 2u);
    EXPECT_FALSE(RefTask::cacheMap.Contains(2));
    ASSERT_NE(RefTask::cacheMap.Find(3), nullptr);
    EXPECT_EQ(RefTask::cacheMap.Find(3)->Condition, 9);
    // One missing column leaves three lines, in this order: the getter's complaint, the failure
    // with its kind and place, and the closing line for the refused row. Rows added by hand also
    // count from 3, so the second is row 4.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "表\"RefTask\"：第4行第TaskType列数据填写错误: ",
                  "MissingColumn: the column \"TaskType\" is missing, so it cannot be read as TaskType (at RefTask.LoadByLine, "
                  "table task, row 4)",
                  "task表第4行解析错误 字段填写错误或是枚举不存在或是存在空行",
              }));
}

// A reward, price or target outside what the game can pay or reach refuses its row, with an
// error line naming the table, the row and the column; the other rows load.
TEST_F(RowBinding, AmountsOutOfRangeRefuseTheirRow)
{
    engine::LogCapture capture;
    // Day 2 is below the range, day 3 is one above its top, and day 4 shows that 0 itself is
    // accepted. Each refused row writes two errors, so the range line for day 3, which is row 5,
    // stands at index 2.
    Bind(RefSign::cacheMap, "free\nDay\tRewardType\tRewardNum\n1\tCoin\t20\n2\tCoin\t-1000\n3\tCoin\t1000001\n4\tCoin\t0\n");
    EXPECT_EQ(RefSign::cacheMap.Size(), 2u);
    EXPECT_TRUE(RefSign::cacheMap.Contains(1));
    EXPECT_TRUE(RefSign::cacheMap.Contains(4));
    const auto errors = capture.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "OutOfRange: column RewardNum holds -1000, outside 0 to 1000000 (at RefSign.LoadByLine, table sign, "
                         "row 4)");
    EXPECT_NE(errors[2].find("column RewardNum holds 1000001"), std::string::npos);
    EXPECT_NE(errors[2].find("table sign, row 5"), std::string::npos);

    capture.Clear();
    Bind(RefShop::cacheMap, "free\nItemId\tUnLockType\tParam\tDesc\n1\tGold\t-5\tx\n2\tGold\t100\ty\n");
    EXPECT_FALSE(RefShop::cacheMap.Contains(1));
    EXPECT_TRUE(RefShop::cacheMap.Contains(2));
    Bind(RefTask::cacheMap, "free\nTaskId\tTaskType\tCondition\n1\tGameTimes\t-3\n2\tGameTimes\t10\n");
    EXPECT_FALSE(RefTask::cacheMap.Contains(1));
    EXPECT_TRUE(RefTask::cacheMap.Contains(2));
}

TEST_F(RowBinding, EnumerationCellsOfTheTaskTable)
{
    engine::LogCapture capture;
    // An enumeration cell that is present does not cost the row: letter case is ignored, an
    // unknown name becomes Nothing with one error line, and the number 7 is kept as it is. Only a
    // missing column refuses the row.
    Bind(RefTask::cacheMap, "free\nTaskId\tTaskType\tCondition\n1\tgradenum\t5\n2\tHighScore\t5\n3\t7\t5\n");
    ASSERT_EQ(RefTask::cacheMap.Size(), 3u);
    EXPECT_EQ(RefTask::cacheMap.Find(1)->TaskType, TaskType::GradeNum);
    EXPECT_EQ(RefTask::cacheMap.Find(2)->TaskType, TaskType::Nothing);
    EXPECT_EQ(RefTask::cacheMap.Find(3)->TaskType, static_cast<TaskType>(7));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"字段名TaskType:填写错误 TaskType枚举不存在HighScore这个值, 将返回一个默认值"});
}

TEST_F(RowBinding, RowNumbersCountParsedRowsFromThree)
{
    // The rejected line takes no row number, so the failing row is "row 3" though it is line 4.
    engine::LogCapture capture;
    // The header lacks TaskType, which makes the row with key 1 fail and so puts a row number into
    // the log.
    Bind(RefTask::cacheMap, "free\nTaskId\tCondition\nlonely\n1\t5\n");
    EXPECT_TRUE(RefTask::cacheMap.Empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "task表第3行解析错误"));
}

TEST_F(RowBinding, EndLineReportsTheRecordCount)
{
    engine::LogCapture capture;
    Bind(RefShop::cacheMap, "free\nItemId\tUnLockType\tParam\tDesc\n1\tGold\t500\tHold {0} gold\n");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "LoadTable:<shop> end !!! cnt:1"));
    const auto item = RefShop::GetRef(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->UnLockType, UnLockType::Gold);
    EXPECT_EQ(item->Param, 500);
}

TEST_F(RowBinding, ModelKeyComesFromAColumnItDoesNotRead)
{
    Bind(RefModel::cacheMap, "free\nModelId\tItemId\tItemName\tDistance\tIncrease\n4\t2\tCopper\t32\t5\n");
    const auto model = RefModel::GetRef(4);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ItemId, 2);
    EXPECT_EQ(model->ItemName, "Copper");
    RefModel::cacheMap.Clear();
    // Without a ModelId column there is no key to convert, so the record lands under 0 and is not
    // refused.
    Bind(RefModel::cacheMap, "free\nItemId\tItemName\tDistance\tIncrease\n2\tCopper\t32\t5\n");
    EXPECT_NE(RefModel::cacheMap.Find(0), nullptr);
}

TEST_F(RowBinding, ThrowingRowClassLosesOnlyItsRow)
{
    class RefFragile : public RefBase {
    public:
        std::string GetFirstKeyName() const override { return "Id"; }
        void LoadByLine(const RowMap& _value, int _line) override
        {
            // The base call has to come first: it takes in the row that GetString, given just a
            // column name, reads from.
            RefBase::LoadByLine(_value, _line);
            // The exception ends LoadByLine for this row; LoadByTable catches it, logs its type
            // and text, and goes on with the next row.
            if (GetString("Name") == "boom")
                throw std::runtime_error("cannot bind");
        }
    };
    RecordTable<std::int32_t, RefFragile> table;
    engine::LogCapture capture;
    EXPECT_TRUE(D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("t", "free\nId\tName\n1\tboom\n2\tok\n", 2, 3)));
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_TRUE(table.Contains(2));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "runtime_error: cannot bind"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "fragile表第3行解析错误"));
}

struct LookupCase {
    const char* table;
    std::string error;
};

class MissingRecord : public ::testing::TestWithParam<LookupCase> {};

TEST_P(MissingRecord, WritesItsErrorLineAndGivesNothing)
{
    RefSign::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    RefModel::cacheMap.Clear();
    engine::LogCapture capture;
    const std::string table = GetParam().table;
    bool found = true;
    // GetRef belongs to each record class, so the name must be turned into a type here. A new
    // table needs a branch before the last one, which takes any other name as model.
    if (table == "sign")
        found = RefSign::GetRef(99) != nullptr;
    else if (table == "shop")
        found = RefShop::GetRef(99) != nullptr;
    else if (table == "task")
        found = RefTask::GetRef(99) != nullptr;
    else
        found = RefModel::GetRef(99) != nullptr;
    EXPECT_FALSE(found);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(Tables, MissingRecord,
                         ::testing::Values(LookupCase{"sign", "error RefSign key:99"}, LookupCase{"shop", "error RefShop key:99"},
                                           LookupCase{"task", "error RefTask key:99"},
                                           LookupCase{"model", "error RefModel key:99"}),
                         [](const auto& p) { return std::string(p.param.table); });

} // namespace
} // namespace game
