#include "engine/ui/UiBatcher.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void BuildUiDrawList(World& world, UiDrawList& list)
{
    list.Clear();
    for (Canvas* canvas : CanvasesBackToFront(world)) {
        const float scale = canvas->ScaleFactor();
        const float screenHeight = canvas->Size().y * scale;
        // Canvas units (y up) to screen pixels (origin top-left, y down).
        const Affine2 toScreen = Affine2::Translation({0, screenHeight}) * Affine2::Scaling({scale, -scale});
        ForEachElementBackToFront(*canvas, [&](GameObject& object) {
            const Graphic* graphic = object.GetComponent<Graphic>();
            if (!graphic || !graphic->Enabled())
                return;
            const float alpha = CanvasGroup::EffectOn(object).alpha;
            if (graphic->DrawColor(alpha).a <= 0.0f)
                return;
            const RectTransform::Layout layout = RectTransform::LayoutOf(object);
            graphic->Draw(list, {layout.rect, toScreen * layout.toCanvas, alpha});
        });
    }
}

} // namespace engine
