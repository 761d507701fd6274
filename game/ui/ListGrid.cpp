#include "game/ui/ListGrid.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

engine::Vector3 ListGrid::CellPosition(int index) const
{
    // A template with no (or a negative) column count still lays out one column.
    const int perRow = std::max(columns, 1);
    const int column = index % perRow;
    const int row = index / perRow;
    return {firstCell.x + static_cast<float>(column) * cellStep.x,
            firstCell.y - static_cast<float>(row) * cellStep.y, firstCell.z};
}

void ListGrid::Place(engine::Transform& entry, int index) const
{
    entry.SetLocalPosition(CellPosition(index));
}

} // namespace game
