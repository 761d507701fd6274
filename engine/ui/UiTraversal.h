#pragma once

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class World;

// The active canvases of the loaded scenes, back to front: ascending sorting order, and in
// scene order among equal orders.
std::vector<Canvas*> CanvasesBackToFront(World& world);

// Visits the active objects under `canvas` back to front (parents before children, children in
// order), the canvas's own object first. Nested canvases are left out: they draw on their own.
void ForEachElementBackToFront(Canvas& canvas, const std::function<void(GameObject&)>& visit);

} // namespace engine
