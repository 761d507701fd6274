/*
 * Registers small field readers for the interface components, so that window templates can be
 * instantiated without the full set of readers. Where a value is applied through ReadOptional, the
 * reader starts from the component's current value, lets the field replace it and writes the
 * result back. Fields with no effect here go through TakeFields, which reads and drops them. A
 * template that gains a new field needs its name added to the matching reader.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/JsonValue.h"
#include "engine/resources/ComponentFields.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

// Stand-in readers of the engine's user-interface components, for window tests only: they take
// the fields window templates use (so nothing is reported unread) and apply the few the game's
// windows depend on. The shipped readers live with the user-interface content.
inline void TakeFields(engine::ComponentFields& f, std::initializer_list<std::string_view> names)
{
    // Has guards Raw, so a name the template does not use is passed over. The value from Raw is
    // dropped on purpose: the call itself is what marks the field as read.
    for (std::string_view name : names)
        if (f.Has(name))
            f.Raw(name);
}

// Call this before instantiating a template that names these components.
inline void RegisterUiTestReaders()
{
    using engine::ComponentFields;
    using engine::ComponentRegistry;
    // Nothing is applied, so a rectangle keeps its default anchors, pivot and size whatever the
    // template says.
    ComponentRegistry::Register<engine::RectTransform>("RectTransform", [](engine::RectTransform&, ComponentFields& f) {
        TakeFields(f, {"anchorMin", "anchorMax", "pivot", "sizeDelta"});
    });
    ComponentRegistry::Register<engine::Canvas>("Canvas", [](engine::Canvas& c, ComponentFields& f) {
        // Starting from the current order means that an absent field writes the same number back.
        int order = c.SortingOrder();
        f.ReadOptional("sortingOrder", order);
        c.SetSortingOrder(order);
    });
    ComponentRegistry::Register<engine::CanvasScaler>("CanvasScaler", [](engine::CanvasScaler&, ComponentFields& f) {
        TakeFields(f, {"referenceResolution", "match"});
    });
    ComponentRegistry::Register<engine::CanvasGroup>("CanvasGroup", [](engine::CanvasGroup& g, ComponentFields& f) {
        float alpha = g.Alpha();
        f.ReadOptional("alpha", alpha);
        g.SetAlpha(alpha);
        // Taken but not applied: a template's "interactable" on a group has no effect here, unlike
        // the one on a Button.
        TakeFields(f, {"interactable", "blocksRaycasts"});
    });
    ComponentRegistry::Register<engine::Image>("Image", [](engine::Image& image, ComponentFields& f) {
        // Raw takes the field as well, which is why "type" is not in the list below. A name other
        // than "Filled" leaves the type as it was and raises no error here.
        if (f.Has("type") && f.Raw("type")->AsString() == "Filled")
            image.SetType(engine::Image::Type::Filled);
        float fill = image.FillAmount();
        f.ReadOptional("fillAmount", fill);
        image.SetFillAmount(fill);
        bool raycast = image.RaycastTarget();
        f.ReadOptional("raycastTarget", raycast);
        image.SetRaycastTarget(raycast);
        // The sprite is not looked up, so these images need no atlas, and a test using these
        // readers cannot check sprites or colours.
        TakeFields(f, {"sprite", "color", "fillMethod", "fillOrigin"});
    });
    ComponentRegistry::Register<engine::RawImage>("RawImage", [](engine::RawImage&, ComponentFields& f) {
        TakeFields(f, {"texture", "color", "raycastTarget"});
    });
    ComponentRegistry::Register<engine::Text>("Text", [](engine::Text& text, ComponentFields& f) {
        std::string value = text.GetText();
        f.ReadOptional("text", value);
        text.SetText(value);
        // Of the text fields only the string itself is applied; size, alignment and colour keep
        // their defaults.
        TakeFields(f, {"fontSize", "alignment", "color", "wrap", "richText", "raycastTarget"});
    });
    ComponentRegistry::Register<engine::Outline>("Outline", [](engine::Outline&, ComponentFields& f) {
        TakeFields(f, {"effectColor", "effectDistance"});
    });
    ComponentRegistry::Register<engine::Button>("Button", [](engine::Button& button, ComponentFields& f) {
        bool interactable = button.Interactable();
        f.ReadOptional("interactable", interactable);
        button.SetInteractable(interactable);
        TakeFields(f, {"pressedScale"});
    });
    // Registered by name without a reader: templates may list the component, but no field of it is
    // read.
    ComponentRegistry::Register<engine::EventTrigger>("EventTrigger");
}

} // namespace testing_support
