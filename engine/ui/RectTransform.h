#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// The layout of a user-interface element inside its parent: anchors (fractions of the parent's
// rectangle), a pivot (a fraction of its own), and a size added to the anchored span. The pivot
// sits at the anchors' reference point moved by the object's local position (x, y); the local
// scale and the rotation about Z apply around the pivot. Units are canvas units, y up.
class RectTransform : public Cloneable<RectTransform> {
public:
    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }
    // The pivot's offset from the anchors' reference point: the object's local position.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Anchors at one point (both `anchor`), with that size.
    void SetFixed(Vector2 anchor, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    // Anchors at the parent's corners: the element covers its parent, grown by `sizeDelta`.
    void SetStretch(Vector2 sizeDelta = {0, 0});

    // This element's rectangle in its own space (relative to its pivot).
    UiRect Rect() const;
    // The map from this element's own space to its canvas's space.
    Affine2 ToCanvas() const;
    // The canvas this element belongs to, or nullptr.
    Canvas* GetCanvas() const;

    // The layout of any object under a canvas: its own RectTransform, or a stretched default for
    // plain objects between elements.
    struct Layout {
        UiRect rect;
        Affine2 toCanvas;
    };
    static Layout LayoutOf(const GameObject& object);

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
};

} // namespace engine
