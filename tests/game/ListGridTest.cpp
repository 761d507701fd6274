/*
 * Checks where ListGrid places an entry and how wide it makes it. The column is the index modulo
 * the column count and the row is the index divided by it, counted from firstCell in steps of
 * cellStep. The first suite passes only an index to Place; the second also passes the entry count
 * and the normal width, which lets a lone last entry stretch over its whole row.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ListGrid.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::PrintTo;

// Example with three columns: index 10 is row 3, column 1, so x = -320 + 320 = 0 and y = 450 - 3 *
// 320 = -510.
struct CellCase {
    const char* name;
    // Zero and negative counts act as one column: with 0 columns, index 2 lands in row 2 at y =
    // 450 - 640 = -190.
    int columns;
    int index;
    float x;
    float y;
};

class ListGridCells : public ::testing::TestWithParam<CellCase> {};

// Three columns from (-320, 450), 320 apart both ways; rows go downwards.
TEST_P(ListGridCells, FillRowsLeftToRightThenDownwards)
{
    const CellCase& c = GetParam();
    engine::World world;
    engine::GameObject& list = engine::GameObject::Create("items");
    ListGrid& grid = list.AddComponent<ListGrid>();
    grid.columns = c.columns;
    grid.firstCell = {-320, 450, 0};
    // The vertical step is given as a positive number although rows go down; Place subtracts it.
    grid.cellStep = {320, 320, 0};
    engine::GameObject& entry = engine::GameObject::Create("item");
    grid.Place(entry.GetTransform(), c.index);
    EXPECT_FLOAT_EQ(entry.GetTransform().LocalPosition().x, c.x);
    EXPECT_FLOAT_EQ(entry.GetTransform().LocalPosition().y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListGridCells,
                         ::testing::Values(CellCase{"First", 3, 0, -320, 450}, CellCase{"EndOfFirstRow", 3, 2, 320, 450},
                                           CellCase{"StartOfSecondRow", 3, 3, -320, 130},
                                           CellCase{"FourthRow", 3, 10, 0, -510},
                                           // A template without a usable column count lays out one column.
                                           CellCase{"NoColumns", 0, 2, -320, -190},
                                           CellCase{"NegativeColumns", -4, 1, -320, 130}),
                         testing_support::CaseName<CellCase>);

// A spanning entry covers three columns: its width is 300 + 2 * 320 = 940, and its centre lies
// midway between x = -320 and x = 320, which is 0.
struct SpanCase {
    const char* name;
    bool spanLoneLast;
    int columns;
    int index;
    int count;
    int span;
    float x;
    float width;
};

class ListGridSpans : public ::testing::TestWithParam<SpanCase> {};

// Entries 300 wide in three columns 320 apart: a lone last entry spans its row when asked to,
// centred; any other keeps its cell and its own width, also after it spanned before.
TEST_P(ListGridSpans, WidenOnlyALoneLastEntry)
{
    const SpanCase& c = GetParam();
    engine::World world;
    engine::GameObject& list = engine::GameObject::Create("days");
    ListGrid& grid = list.AddComponent<ListGrid>();
    grid.columns = c.columns;
    grid.firstCell = {-320, 390, 0};
    grid.cellStep = {320, 380, 0};
    grid.spanLoneLast = c.spanLoneLast;
    engine::GameObject& entry = engine::GameObject::Create("day");
    auto& rect = entry.AddComponent<engine::RectTransform>();
    // Starting from the spanned width proves that Place also sets the normal width back, instead
    // of only widening.
    rect.SetSizeDelta({940, 350});  // as a reused entry that spanned a row before
    EXPECT_EQ(grid.ColumnsSpanned(c.index, c.count), c.span);
    grid.Place(entry.GetTransform(), c.index, c.count, 300);
    EXPECT_FLOAT_EQ(entry.GetTransform().LocalPosition().x, c.x);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.width);
    // Only the width may change; the height stays as it was set above.
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 350);
}

// Index 6 of 7 opens a row (6 % 3 = 0) and is the last, so it spans. With 8 entries index 7 joins
// it, and index 5 of 6 ends a full row, so both keep one cell. With a single column an entry
// already fills its row, and the span stays 1.
INSTANTIATE_TEST_SUITE_P(Cases, ListGridSpans,
                         ::testing::Values(SpanCase{"SeventhOfSeven", true, 3, 6, 7, 3, 0, 940},
                                           SpanCase{"SixthOfSeven", true, 3, 5, 7, 1, 320, 300},
                                           SpanCase{"SeventhOfEightHasCompany", true, 3, 6, 8, 1, -320, 300},
                                           SpanCase{"LastOfAFullRow", true, 3, 5, 6, 1, 320, 300},
                                           SpanCase{"OnlyEntry", true, 3, 0, 1, 3, 0, 940},
                                           SpanCase{"NotAsked", false, 3, 6, 7, 1, -320, 300},
                                           SpanCase{"OneColumn", true, 1, 6, 7, 1, -320, 300}),
                         testing_support::CaseName<SpanCase>);

} // namespace
} // namespace game
