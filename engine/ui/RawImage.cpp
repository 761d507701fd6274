/*
 * Draws a raw image as one textured quad.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawList.h"

namespace engine {

void RawImage::Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const
{
    const UiRect& r = context.rect;
    const auto corner = [&](Vector2 p) { return context.toScreen.Apply(p) + offset; };
    const Vector2 uv0 = m_uvRect.min;
    const Vector2 uv1 = m_uvRect.Max();
    // Corners run top-left, top-right, bottom-right, bottom-left. Element y points up and texture
    // v down, so the rectangle's top edge takes its v from uv0.
    list.AddQuad(m_texture,
                 {corner({r.min.x, r.Max().y}), corner(r.Max()), corner({r.Max().x, r.min.y}), corner(r.min)},
                 {uv0, Vector2{uv1.x, uv0.y}, uv1, Vector2{uv0.x, uv1.y}}, color);
}

} // namespace engine
