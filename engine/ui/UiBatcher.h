#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class UiDrawList;
class World;
struct UiDrawContext;

// Builds the frame's user interface into `list`: every canvas back to front, every visible
// graphic in hierarchy order, with the opacity of its groups. Graphics that share a texture and
// follow each other land in one batch.
void BuildUiDrawList(World& world, UiDrawList& list);

// Visits what BuildUiDrawList draws, in the same order: each visible graphic with its canvas and
// the context it draws in.
void ForEachVisibleGraphic(World& world,
                           const std::function<void(const Canvas&, const Graphic&, const UiDrawContext&)>& visit);

// A visible graphic and the screen rectangle (pixels, origin top-left, y down) round everything
// it draws, its outline included.
struct DrawnRect {
    const Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of its canvas
    UiRect screen;
};
// Every visible graphic's drawn rectangle, back to front; a graphic that draws nothing has none.
std::vector<DrawnRect> DrawnScreenRects(World& world);

} // namespace engine
