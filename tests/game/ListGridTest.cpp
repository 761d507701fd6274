#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/ListGrid.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::PrintTo;

struct CellCase {
    const char* name;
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

} // namespace
} // namespace game
