#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/EventTrigger.h"
#include "game/services/MissingChildLog.h"

namespace engine {
class Graphic;
class Outline;
class Text;
}

namespace game {

// Static helpers for scene objects: find a part at a child path, add a component once, set one
// axis of a placement, the texts that labels show for numbers and dates, colours of user-interface
// elements and listeners of event triggers.
class Util {
public:
    Util() = delete;

    // The component T of the descendant of `obj` at `target` ("Success/btnNext", names between
    // "/"); nullptr when the path leads nowhere or the object there has no T. T may also be
    // Transform or GameObject, for the object at the path itself. An empty path is `obj`.
    // A part the code needs: finding nothing is an error line naming the template and the path,
    // once per world.
    template <class T>
    static T* GetChildControl(const engine::GameObject* obj, std::string_view target);
    template <class T>
    static T* GetChildControl(const engine::GameObject& obj, std::string_view target)
    {
        return GetChildControl<T>(&obj, target);
    }
    // The same for a part a template may leave out: finding nothing is silent.
    template <class T>
    static T* GetOptionalChildControl(const engine::GameObject* obj, std::string_view target);
    template <class T>
    static T* GetOptionalChildControl(const engine::GameObject& obj, std::string_view target)
    {
        return GetOptionalChildControl<T>(&obj, target);
    }

    // The T on `go`, added first if it has none.
    template <class T>
    static T& AddMissingComponent(engine::GameObject& go);
    // The same for a possibly empty or destroyed object: nullptr then.
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go);
    // The same on the object of `comp`; nullptr for an empty or destroyed component.
    template <class T>
    static T* AddMissingComponent(const engine::Component* comp);

    // Replace one coordinate of the local position; the other two stay.
    static void SetPosX(engine::Transform& trans, float x);
    static void SetPosY(engine::Transform& trans, float y);
    // Replaces the z of the local Euler angles (degrees); x and y stay.
    static void SetRotZ(engine::GameObject& go, float angle);
    // Local scale (scale, scale, scale).
    static void SetScale(engine::Transform& trans, float scale);

    // Shows FloatText(value) on `text`; nothing happens when there is no (living) label.
    static void SetText(engine::Text* text, float value);
    // Shows DateText of the date on `text`; nothing happens when there is no (living) label.
    static void SetText(engine::Text* text, const engine::DateTime& date);

    // Replaces the alpha of an image's, a text's or a raw image's colour; red, green, blue stay.
    static void SetAlpha(engine::Graphic& graphic, float a);
    // Replaces red, green and blue of the element's colour; its alpha stays (`color`'s is unused).
    static void SetRGB(engine::Graphic& graphic, engine::Color color);
    // The same two for the effect colour of an outline.
    static void SetAlpha(engine::Outline& outLine, float a);
    static void SetRGB(engine::Outline& outLine, engine::Color color);

    // Adds `action` under `key` to the first entry of `eventType`, or to a new entry appended
    // for it. The key identifies the action for RemoveListener (a null key: it stays for good).
    static void AddListener(engine::EventTrigger& eventTrigger, engine::EventTrigger::Type eventType,
                            std::function<void(const engine::PointerEventData&)> action, const void* key);
    // Removes the actions added under `key` from every entry of `eventType`; entries stay.
    static void RemoveListener(engine::EventTrigger& eventTrigger, engine::EventTrigger::Type eventType,
                               const void* key);

    // A float as a label shows it: at most seven significant digits, no trailing zeros, an
    // exponent for very large or small values ("0.1", "1234.5", "1E+07", "1.5E-05").
    static std::string FloatText(float value);
    // A date as a label shows it: "year-month-day" without leading zeros ("2027-3-1").
    static std::string DateText(int year, int month, int day);

private:
    // The living object at `target` below a living `obj`, or nullptr.
    static engine::GameObject* ChildAt(const engine::GameObject* obj, std::string_view target);
    template <class T>
    static T* ControlOn(engine::GameObject& found);
};

template <class T>
T* Util::ControlOn(engine::GameObject& found)
{
    if constexpr (std::is_same_v<T, engine::Transform>)
        return &found.GetTransform();
    else if constexpr (std::is_same_v<T, engine::GameObject>)
        return &found;
    else
        return found.template GetComponent<T>();
}

template <class T>
T* Util::GetOptionalChildControl(const engine::GameObject* obj, std::string_view target)
{
    engine::GameObject* found = ChildAt(obj, target);
    return found ? ControlOn<T>(*found) : nullptr;
}

template <class T>
T* Util::GetChildControl(const engine::GameObject* obj, std::string_view target)
{
    engine::GameObject* found = ChildAt(obj, target);
    T* control = found ? ControlOn<T>(*found) : nullptr;
    // An object already gone has no template left to name: its owner is going too.
    if (!control && obj && obj->IsAlive())
        MissingChildLog::Report(*obj, target, found ? engine::TypeNameOf<T>() : std::string());
    return control;
}

template <class T>
T& Util::AddMissingComponent(engine::GameObject& go)
{
    if (T* existing = go.GetComponent<T>())
        return *existing;
    return go.AddComponent<T>();
}

template <class T>
T* Util::AddMissingComponent(engine::GameObject* go)
{
    if (!go || !go->IsAlive())
        return nullptr;
    return &AddMissingComponent<T>(*go);
}

template <class T>
T* Util::AddMissingComponent(const engine::Component* comp)
{
    if (!comp || !comp->IsAlive())
        return nullptr;
    return &AddMissingComponent<T>(comp->GetGameObject());
}

} // namespace game
