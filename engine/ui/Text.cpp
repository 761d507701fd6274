/*
 * Lays a label's characters out again on each draw and adds one textured quad per placed glyph to
 * the draw list.
 */
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

Font& Text::CurrentFont()
{
    if (World::Exists())
        if (Font* font = World::Current().Services().Get<Font>())
            return *font;
    static BoxFont s_fallback;  // stateless: measures only
    return s_fallback;
}

TextLayoutResult Text::Layout(const UiRect& rect) const
{
    const auto spans = m_richText ? ParseRichText(m_text) : PlainText(m_text);
    return LayoutText(spans, CurrentFont(), m_settings, rect);
}

void Text::Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const
{
    const std::string& atlas = CurrentFont().AtlasTexture();
    // A nonzero offset marks a shadow copy, which ignores tag colours so that it stays in one
    // colour.
    const bool shadowPass = offset.x != 0 || offset.y != 0;
    for (const PlacedGlyph& g : Layout(context.rect).glyphs) {
        Color c = color;
        if (g.color && !shadowPass) {
            c = *g.color;
            // A tag replaces the label's colour but still fades with it: tag alpha 0.5 under label
            // alpha 0.5 gives 0.25.
            c.a *= color.a;
        }
        const UiRect& b = g.box;
        const auto corner = [&](Vector2 p) { return context.toScreen.Apply(p) + offset; };
        // Corners start at the top-left of the y-up box, which pairs with uvMin.
        list.AddQuad(atlas,
                     {corner({b.min.x, b.Max().y}), corner(b.Max()), corner({b.Max().x, b.min.y}), corner(b.min)},
                     {g.uvMin, Vector2{g.uvMax.x, g.uvMin.y}, g.uvMax, Vector2{g.uvMin.x, g.uvMax.y}}, c);
    }
}

} // namespace engine
