/*
 * Walks the canvases and their elements back to front and hands each graphic that can be seen to a
 * callback, with its rectangle, its transform to screen pixels and its group opacity. Drawing and
 * measuring both go through this one walk, so they agree on which graphics count and in what
 * order.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void ForEachVisibleGraphic(World& world,
                           const std::function<void(const Canvas&, const Graphic&, const UiDrawContext&)>& visit)
{
    for (Canvas* canvas : CanvasesBackToFront(world)) {
        const float scale = canvas->ScaleFactor();
        // With a canvas 600 units high at scale 2 this is 1200: y = 600 maps to pixel row 0 and y
        // = 0 to row 1200.
        const float screenHeight = canvas->Size().y * scale;
        // Canvas units (y up) to screen pixels (origin top-left, y down).
        const Affine2 toScreen = Affine2::Translation({0, screenHeight}) * Affine2::Scaling({scale, -scale});
        ForEachElementBackToFront(*canvas, [&](GameObject& object) {
            const Graphic* graphic = object.GetComponent<Graphic>();
            if (!graphic || !graphic->Enabled())
                return;
            const float alpha = CanvasGroup::EffectOn(object).alpha;
            // Tested with the group opacity applied, so an opaque graphic inside a fully faded
            // group is skipped before its layout is computed.
            if (graphic->DrawColor(alpha).a <= 0.0f)
                return;
            const RectTransform::Layout layout = RectTransform::LayoutOf(object);
            visit(*canvas, *graphic, {layout.rect, toScreen * layout.toCanvas, alpha});
        });
    }
}

void BuildUiDrawList(World& world, UiDrawList& list)
{
    list.Clear();
    ForEachVisibleGraphic(world, [&](const Canvas&, const Graphic& graphic, const UiDrawContext& context) {
        graphic.Draw(list, context);
    });
}

std::vector<DrawnRect> DrawnScreenRects(World& world)
{
    std::vector<DrawnRect> rects;
    UiDrawList scratch;
    ForEachVisibleGraphic(world, [&](const Canvas& canvas, const Graphic& graphic, const UiDrawContext& context) {
        // The list is reused but emptied each time, so the bounds below cover this graphic alone.
        scratch.Clear();
        graphic.Draw(scratch, context);
        const std::vector<UiVertex>& vertices = scratch.Vertices();
        if (vertices.empty())
            return;
        // Starting from a real vertex rather than zero keeps the screen origin out of the bounds.
        Vector2 low = vertices.front().position, high = low;
        for (const UiVertex& v : vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
        }
        rects.push_back({&graphic, canvas.SortingOrder(), {low, high - low}});
    });
    return rects;
}

} // namespace engine
