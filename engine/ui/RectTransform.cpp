/*
 * Computes an element's rectangle and its map to canvas space from anchors, pivot, size and local
 * transform. Rect and ToCanvas both ask LayoutOf, which recurses up to the nearest canvas and
 * builds the layout on the way back. Nothing is cached, so each call walks the parents again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The defaults cover the parent exactly; LayoutOf keeps them for an object without a
// RectTransform.
struct Placement {
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{0, 0};
};

} // namespace

Vector2 RectTransform::AnchoredPosition() const
{
    const Vector3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    const Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({v.x, v.y, p.z});
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 size, Vector2 pivot)
{
    m_anchorMin = m_anchorMax = anchor;
    m_sizeDelta = size;
    m_pivot = pivot;
}

void RectTransform::SetStretch(Vector2 sizeDelta)
{
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = sizeDelta;
}

UiRect RectTransform::Rect() const
{
    return LayoutOf(GetGameObject()).rect;
}

Affine2 RectTransform::ToCanvas() const
{
    return LayoutOf(GetGameObject()).toCanvas;
}

Canvas* RectTransform::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>();
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject& object)
{
    // A canvas is the root of its layout: its rectangle is the whole canvas, from (0, 0).
    if (const Canvas* canvas = object.GetComponent<Canvas>())
        return {{{0, 0}, canvas->Size()}, {}};
    const Transform* parent = object.GetTransform().Parent();
    // With no canvas above, the topmost object gets an empty rectangle, even if it has a
    // RectTransform.
    if (!parent)
        return {{{0, 0}, {0, 0}}, {}};
    const Layout outer = LayoutOf(parent->GetGameObject());

    Placement place;
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        place = {rt->m_anchorMin, rt->m_anchorMax, rt->m_pivot, rt->m_sizeDelta};
    const UiRect& p = outer.rect;
    const Vector2 anchorMinPt = p.min + Vector2::Scale(p.size, place.anchorMin);
    const Vector2 anchorMaxPt = p.min + Vector2::Scale(p.size, place.anchorMax);
    // In a parent 1000 wide, anchors 0 and 1 with a size delta of -20 give a width of 980.
    const Vector2 size = anchorMaxPt - anchorMinPt + place.sizeDelta;
    const Vector2 reference = anchorMinPt + Vector2::Scale(anchorMaxPt - anchorMinPt, place.pivot);

    const Transform& t = object.GetTransform();
    const Vector3 local = t.LocalPosition();
    const Vector3 scale = t.LocalScale();
    // Applied from right to left: scale, rotate, then move to the reference point. The first two
    // must come before the move to act around the pivot.
    const Affine2 toParent = Affine2::Translation(reference + Vector2{local.x, local.y}) *
                             Affine2::Rotation(t.LocalEulerAngles().z) * Affine2::Scaling({scale.x, scale.y});
    // The pivot is the origin, so a width of 980 with pivot 0.5 starts at x = -490.
    return {{Vector2::Scale(size, place.pivot) * -1.0f, size}, outer.toCanvas * toParent};
}

} // namespace engine
