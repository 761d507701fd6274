#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiDrawList;

// What a graphic needs to draw itself: its rectangle, the map from its space to screen pixels,
// and the opacity of the groups above it.
struct UiDrawContext {
    UiRect rect;
    Affine2 toScreen;
    float alpha = 1.0f;
};

// Base of every visible user-interface element. Its colour multiplies its content; a button may
// add a state tint on top. Raycast targets take pointer hits.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }
    // The tint of a button's state; white when no button drives this graphic.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color c) { m_stateTint = c; }

    // The colour this graphic draws with: colour, state tint and group opacity together.
    Color DrawColor(float groupAlpha) const;
    // Adds this graphic's triangles (and its outline's, when it has one) to the draw list.
    void Draw(UiDrawList& list, const UiDrawContext& context) const;

protected:
    // Adds the triangles of the content in `color`, moved by `offset` screen pixels.
    virtual void Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const = 0;

private:
    Color m_color = Color::White();
    Color m_stateTint = Color::White();
    bool m_raycastTarget = true;
};

} // namespace engine
