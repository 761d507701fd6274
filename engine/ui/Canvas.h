#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// The root of a user-interface tree, drawn in screen space over the 3D view. Canvases draw in
// ascending sorting order (higher in front); inside one, later elements in the hierarchy draw in
// front of earlier ones.
class Canvas : public Cloneable<Canvas> {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Canvas units per screen pixel inverse: screen pixels = canvas units * ScaleFactor().
    float ScaleFactor() const;
    // The canvas size in canvas units.
    Vector2 Size() const;
    // Converts a screen position in pixels (origin top-left, y down) to canvas units (y up).
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;

private:
    int m_sortingOrder = 0;
};

} // namespace engine
