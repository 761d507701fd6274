/*
 * Answers pointer events with a tint, a squeeze and the click listeners. Down and up set the
 * pressed flag and the tint at once; Update then moves the press amount towards that flag and
 * rescales the element from its rest scale, so the squeeze plays out over the frames after the
 * event.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool v)
{
    m_interactable = v;
    if (!v)
        m_pressed = false;
    ApplyTint();
}

bool Button::IsInteractableInHierarchy() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

void Button::SetTints(const Tints& tints)
{
    m_tints = tints;
    ApplyTint();
}

Graphic* Button::TargetGraphic() const
{
    if (Graphic* target = m_target.Get())
        return target;
    return GetGameObject().GetComponent<Graphic>();
}

bool Button::Click()
{
    if (!IsInteractableInHierarchy())
        return false;
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&)
{
    m_pressed = IsInteractableInHierarchy();
    // Taken only when fully released. With a pressed scale of 0.9, a second press halfway back
    // would record 0.95 as the rest size, and the button would end up smaller.
    if (m_pressed && m_pressAmount == 0.0f)
        m_restScale = GetTransform().LocalScale();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&)
{
    m_pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&)
{
    Click();
}

void Button::Update()
{
    if (m_pressedScale == 1.0f)
        return;
    const float target = m_pressed ? 1.0f : 0.0f;
    if (m_pressAmount == target)
        return;
    // Real time, so a paused game's buttons still answer.
    const float step = World::Current().GetTime().UnscaledDeltaTime() / kPressSeconds;
    // A 0.015 s frame moves it by 0.25. The clamps land exactly on 0 or 1, which lets the test
    // above stop further writes.
    m_pressAmount = m_pressed ? std::min(1.0f, m_pressAmount + step) : std::max(0.0f, m_pressAmount - step);
    ApplySqueeze();
}

void Button::OnDisable()
{
    // A button hidden mid-press comes back at its own size.
    m_pressed = false;
    if (m_pressAmount > 0.0f) {
        m_pressAmount = 0.0f;
        ApplySqueeze();
    }
}

void Button::ApplySqueeze()
{
    const float s = 1.0f + (m_pressedScale - 1.0f) * m_pressAmount;
    GetTransform().SetLocalScale(m_restScale * s);
}

void Button::RemapReferences(const CloneMap& map)
{
    map.Remap(m_target);
}

void Button::ApplyTint()
{
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    // Looks at the button's own switch alone: one blocked by a CanvasGroup does not take the
    // disabled tint.
    if (!m_interactable)
        target->SetStateTint(m_tints.disabled);
    else
        target->SetStateTint(m_pressed ? m_tints.pressed : m_tints.normal);
}

} // namespace engine
