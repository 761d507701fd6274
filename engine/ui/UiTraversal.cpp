/*
 * Supplies the shared drawing order: canvases sorted across all loaded scenes, and a depth-first
 * walk within one canvas. A caller that wants the front-most match keeps the last one visited.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit, bool isRoot)
{
    // Returning here drops the whole subtree, not just this object.
    if (!object.IsAlive() || !object.ActiveInHierarchy())
        return;
    // The root is exempt because its own canvas would end the walk at once. A disabled nested
    // canvas does not cut its branch off.
    if (!isRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->Enabled())
            return;
    visit(object);
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        Visit(t.GetChild(i)->GetGameObject(), visit, false);
}

} // namespace

std::vector<Canvas*> CanvasesBackToFront(World& world)
{
    std::vector<Canvas*> canvases;
    world.Scenes().ForEachLoadedScene([&](Scene& scene) {
        scene.ForEachObject([&](GameObject& object) {
            if (!object.IsAlive() || !object.ActiveInHierarchy())
                return;
            if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled())
                canvases.push_back(canvas);
        });
    });
    // Stability keeps scene order among ties: orders 1, 0, 1 become 0, first 1, second 1.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
}

void ForEachElementBackToFront(Canvas& canvas, const std::function<void(GameObject&)>& visit)
{
    Visit(canvas.GetGameObject(), visit, true);
}

} // namespace engine
