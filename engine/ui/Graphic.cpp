/*
 * Works out a graphic's final colour and emits its triangles through the subclass's Populate,
 * first for an enabled outline, then for the content.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const
{
    Color c = m_color * m_stateTint;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Draw(UiDrawList& list, const UiDrawContext& context) const
{
    const Color color = DrawColor(context.alpha);
    if (const Outline* outline = GetGameObject().GetComponent<Outline>(); outline && outline->Enabled()) {
        Color effect = outline->EffectColor();
        // The outline fades with its graphic: an effect alpha of 0.5 becomes 0.25 at half opacity.
        effect.a *= color.a;
        // The distance is in canvas units: carry it through the element's scale to pixels.
        const Vector2 d = outline->EffectDistance();
        const float sx = std::sqrt(context.toScreen.a * context.toScreen.a + context.toScreen.b * context.toScreen.b);
        const float sy = std::sqrt(context.toScreen.c * context.toScreen.c + context.toScreen.d * context.toScreen.d);
        // The copies go in before the content so that they lie behind it. Distance (1, -1) at
        // scale 2 puts them 2 pixels away on both axes.
        for (const Vector2 sign : {Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{-1, -1}})
            Populate(list, context, effect, {d.x * sign.x * sx, -d.y * sign.y * sy});
    }
    Populate(list, context, color, {0, 0});
}

} // namespace engine
