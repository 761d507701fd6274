#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// Places the entries of a list window in rows of `columns` cells, left to right, then downwards:
// the first cell's centre is `firstCell` (local position under the list parent) and `cellStep`
// is the distance between neighbouring cells (x to the right, y downwards).
class ListGrid : public engine::Cloneable<ListGrid> {
public:
    int columns = 1;
    engine::Vector3 firstCell{0, 0, 0};
    engine::Vector3 cellStep{0, 100, 0};
    // An entry left alone on the last row spans that row, centred, instead of standing in its
    // first cell with the rest of the row empty.
    bool spanLoneLast = false;

    // The local position of the cell at `index` (0 is the first entry).
    engine::Vector3 CellPosition(int index) const;
    // How many columns the entry at `index` of `count` entries spans: 1, or the whole row.
    int ColumnsSpanned(int index, int count) const;
    // Moves `entry` to the cell at `index`.
    void Place(engine::Transform& entry, int index) const;
    // Places the entry at `index` of `count` entries: in its cell, as wide as `width`, or
    // centred on its row and widened by the columns it spans.
    void Place(engine::Transform& entry, int index, int count, float width) const;
};

} // namespace game
