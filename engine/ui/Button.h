#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Component.h"

namespace engine {

class Graphic;

// A clickable element: click listeners, an interactable switch, colour tints of its target
// graphic for the normal, pressed and disabled states, and an optional squeeze while pressed
// (the element and its children scale towards `PressedScale` in a few hundredths of a second).
class Button : public Cloneable<Button>, public PointerHandler {
public:
    struct Tints {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    UiEvent<>& OnClick() { return m_onClick; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Interactable itself, active, enabled, and not switched off by an opacity group above it.
    bool IsInteractableInHierarchy() const;
    const Tints& GetTints() const { return m_tints; }
    void SetTints(const Tints& tints);
    // The scale of the pressed button relative to its own (1, the default: no squeeze).
    float PressedScale() const { return m_pressedScale; }
    void SetPressedScale(float s) { m_pressedScale = s; }
    // How far the squeeze has gone: 0 released, 1 fully pressed.
    float PressAmount() const { return m_pressAmount; }
    static constexpr float kPressSeconds = 0.06f;

    // The graphic that shows the state; by default the one on the button's own object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_target = graphic; }

    // Presses and releases the button as a pointer would; false (and no listener called) when it
    // is not interactable.
    bool Click();

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void Update() override;
    void OnDisable() override;

private:
    void ApplyTint();
    void ApplySqueeze();

    UiEvent<> m_onClick;
    bool m_interactable = true;
    bool m_pressed = false;
    Tints m_tints;
    float m_pressedScale = 1.0f;
    float m_pressAmount = 0.0f;
    Vector3 m_restScale{1, 1, 1};  // the local scale the squeeze started from
    Ref<Graphic> m_target;
};

} // namespace engine
