#include "engine/ui/Button.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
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

void Button::RemapReferences(const CloneMap& map)
{
    map.Remap(m_target);
}

void Button::ApplyTint()
{
    Graphic* target = TargetGraphic();
    if (!target)
        return;
    if (!m_interactable)
        target->SetStateTint(m_tints.disabled);
    else
        target->SetStateTint(m_pressed ? m_tints.pressed : m_tints.normal);
}

} // namespace engine
