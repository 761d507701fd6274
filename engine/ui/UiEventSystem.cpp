/*
 * Turns one frame of pointer input into handler calls. Process raycasts the press position, climbs
 * from the hit to the nearest object with a live handler and keeps that object in m_pressObject
 * until the release. The release raycasts again, and up goes to the remembered object wherever the
 * pointer now is, while click also needs the new hit to climb to it.
 */
#include "engine/ui/UiEventSystem.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

GameObject* UiEventSystem::Raycast(World& world, Vector2 screen)
{
    std::vector<Canvas*> canvases = CanvasesBackToFront(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // Hit testing takes two steps: screen to canvas here, then canvas to the element's own
        // space through the inverse layout below, so a turned or scaled element is tested against
        // its plain rectangle.
        const Vector2 point = canvas.ScreenToCanvas(screen);
        GameObject* front = nullptr;
        ForEachElementBackToFront(canvas, [&](GameObject& object) {
            const Graphic* graphic = object.GetComponent<Graphic>();
            if (!graphic || !graphic->Enabled() || !graphic->RaycastTarget())
                return;
            if (!CanvasGroup::EffectOn(object).blocksRaycasts)
                return;
            const RectTransform::Layout layout = RectTransform::LayoutOf(object);
            if (layout.rect.Contains(layout.toCanvas.Inverse().Apply(point)))
                front = &object;  // later elements are in front
        });
        // A hit ends the search; a canvas with no hit lets the pointer through to the one behind
        // it.
        if (front)
            return front;
    }
    return nullptr;
}

// Takes the first match in component order; dead or disabled components are skipped, so a disabled
// handler lets the climb go on to the parents.
PointerHandler* UiEventSystem::HandlerOn(GameObject& object)
{
    for (const auto& c : object.Components())
        if (c->IsAlive() && c->Enabled())
            if (auto* handler = dynamic_cast<PointerHandler*>(c.get()))
                return handler;
    return nullptr;
}

GameObject* UiEventSystem::HandlerObject(GameObject* hit)
{
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (HandlerOn(t->GetGameObject()))
            return &t->GetGameObject();
    return nullptr;
}

void UiEventSystem::Process(World& world, const PointerFrame& pointer)
{
    // Press comes before release, so a tap that starts and ends in one frame still gives down, up
    // and click.
    if (pointer.pressed) {
        GameObject* hit = Raycast(world, pointer.position);
        m_pressObject = HandlerObject(hit);
        m_pressTaken = static_cast<bool>(m_pressObject);
        if (GameObject* target = m_pressObject.Get())
            if (PointerHandler* handler = HandlerOn(*target))
                handler->OnPointerDown({pointer.position, target, hit});
    }
    if (pointer.released) {
        GameObject* target = m_pressObject.Get();
        // Cleared before the callbacks, so PointerOverUi is already false inside them;
        // m_pressTaken stays as it was.
        m_pressObject = nullptr;
        if (!target)
            return;
        GameObject* hit = Raycast(world, pointer.position);
        const PointerEventData data{pointer.position, target, hit};
        if (PointerHandler* handler = HandlerOn(*target))
            handler->OnPointerUp(data);
        // A click needs the release over the element that took the press.
        if (HandlerObject(hit) == target)
            if (PointerHandler* handler = HandlerOn(*target))
                handler->OnPointerClick(data);
    }
}

} // namespace engine
