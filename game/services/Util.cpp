/*
 * Finds scene objects and changes their placement, texts, colours and event listeners. The setters
 * for one axis or channel read the whole value, replace a part and write it back through the
 * object's own setter. ChildAt and the SetText overloads accept a null or dead object; the methods
 * that take a reference leave that check to the caller.
 */
#include "game/services/Util.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

engine::GameObject* Util::ChildAt(const engine::GameObject* obj, std::string_view target)
{
    if (!obj || !obj->IsAlive())
        return nullptr;
    engine::Transform* found = obj->GetTransform().Find(target);
    // The found object gets its own check, so a caller is not handed one that is no longer alive.
    return found && found->GetGameObject().IsAlive() ? &found->GetGameObject() : nullptr;
}

void Util::SetPosX(engine::Transform& trans, float x)
{
    engine::Vector3 p = trans.LocalPosition();
    p.x = x;
    trans.SetLocalPosition(p);
}

void Util::SetPosY(engine::Transform& trans, float y)
{
    engine::Vector3 p = trans.LocalPosition();
    p.y = y;
    trans.SetLocalPosition(p);
}

void Util::SetRotZ(engine::GameObject& go, float angle)
{
    engine::Transform& trans = go.GetTransform();
    engine::Vector3 euler = trans.LocalEulerAngles();
    euler.z = angle;
    trans.SetLocalEulerAngles(euler);
}

void Util::SetScale(engine::Transform& trans, float scale)
{
    trans.SetLocalScale({scale, scale, scale});
}

void Util::SetText(engine::Text* text, float value)
{
    if (text && text->IsAlive())
        text->SetText(FloatText(value));
}

void Util::SetText(engine::Text* text, const engine::DateTime& date)
{
    if (text && text->IsAlive())
        text->SetText(DateText(date.year, date.month, date.day));
}

void Util::SetAlpha(engine::Graphic& graphic, float a)
{
    engine::Color c = graphic.GetColor();
    c.a = a;
    graphic.SetColor(c);
}

void Util::SetRGB(engine::Graphic& graphic, engine::Color color)
{
    graphic.SetColor({color.r, color.g, color.b, graphic.GetColor().a});
}

void Util::SetAlpha(engine::Outline& outLine, float a)
{
    engine::Color c = outLine.EffectColor();
    c.a = a;
    outLine.SetEffectColor(c);
}

void Util::SetRGB(engine::Outline& outLine, engine::Color color)
{
    outLine.SetEffectColor({color.r, color.g, color.b, outLine.EffectColor().a});
}

void Util::AddListener(engine::EventTrigger& eventTrigger, engine::EventTrigger::Type eventType,
                       std::function<void(const engine::PointerEventData&)> action, const void* key)
{
    auto& entries = eventTrigger.Triggers();
    for (auto& entry : entries)
        if (entry.eventID == eventType) {
            // `action` is moved away here, so the loop must end at the first match; going on would
            // add an emptied function to a later entry.
            entry.callback.AddListener(std::move(action), key);
            return;
        }
    engine::EventTrigger::Entry entry{eventType, {}};
    entry.callback.AddListener(std::move(action), key);
    entries.push_back(std::move(entry));
}

void Util::RemoveListener(engine::EventTrigger& eventTrigger, engine::EventTrigger::Type eventType, const void* key)
{
    // Goes through the whole list, unlike AddListener, because a trigger may hold several entries
    // of one type and the key may sit in more than one.
    for (auto& entry : eventTrigger.Triggers())
        if (entry.eventID == eventType)
            entry.callback.RemoveListener(key);
}

std::string Util::FloatText(float value)
{
    // Handled before formatting, as fmt's G style would write "NAN" and "INF" instead.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f)
        return "0";  // also for -0
    // Seven digits hide the float's binary tail. The exponent form starts at 1E+07 and below
    // 0.0001: 1234567 stays "1234567", 16777216 becomes "1.677722E+07".
    return fmt::format("{0:.7G}", value);
}

std::string Util::DateText(int year, int month, int day)
{
    return fmt::format("{0}-{1}-{2}", year, month, day);
}

} // namespace game
