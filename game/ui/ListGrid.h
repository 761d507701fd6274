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

    // The local position of the cell at `index` (0 is the first entry).
    engine::Vector3 CellPosition(int index) const;
    // Moves `entry` to the cell at `index`.
    void Place(engine::Transform& entry, int index) const;
};

} // namespace game
