/*
 * Turns an entry's index into a cell of a row-by-row grid by plain arithmetic, keeping no record
 * of what it placed. Changing the layout fields therefore affects later calls only; entries
 * already placed stay where they are.
 */
#include "game/ui/ListGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// A template with no (or a negative) column count still lays out one column.
int PerRow(int columns)
{
    return std::max(columns, 1);
}

} // namespace

engine::Vector3 ListGrid::CellPosition(int index) const
{
    // With 3 columns, index 5 gives column 2 and row 1. Rows are subtracted below because y grows
    // upwards.
    const int column = index % PerRow(columns);
    const int row = index / PerRow(columns);
    return {firstCell.x + static_cast<float>(column) * cellStep.x,
            firstCell.y - static_cast<float>(row) * cellStep.y, firstCell.z};
}

int ListGrid::ColumnsSpanned(int index, int count) const
{
    const int perRow = PerRow(columns);
    // With 3 columns and 7 entries, index 6 starts the third row and is the last, so it spans 3;
    // with 8 entries it has a neighbour and spans 1.
    const bool lone = index == count - 1 && index % perRow == 0 && perRow > 1;
    return spanLoneLast && lone ? perRow : 1;
}

void ListGrid::Place(engine::Transform& entry, int index) const
{
    entry.SetLocalPosition(CellPosition(index));
}

void ListGrid::Place(engine::Transform& entry, int index, int count, float width) const
{
    const int span = ColumnsSpanned(index, count);
    engine::Vector3 at = CellPosition(index);
    // Moves from the first cell's centre to the centre of the span: for 3 columns 200 apart the
    // shift is 200, and a width of 180 grows to 580. A span of 1 adds nothing to either.
    at.x += static_cast<float>(span - 1) * cellStep.x * 0.5f;
    entry.SetLocalPosition(at);
    if (auto* rect = entry.GetGameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({width + static_cast<float>(span - 1) * cellStep.x, rect->SizeDelta().y});
}

} // namespace game
