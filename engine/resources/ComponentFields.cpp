/*
 * Turns the JSON fields of one component into typed values and reports the ones it cannot use. A
 * typed getter fetches its value through Require, which notes the name as asked for and reports a
 * missing field; the getter then checks the type and reports a mismatch through ReportWrongType.
 * References cannot be resolved while the tree is still being built, so AddReference queues them
 * in a list shared with the caller. UnreadFields compares the noted names with the template's
 * keys, so its answer means something only after the component's reader has run.
 */
#include "engine/resources/ComponentFields.h"

#include <climits>
#include <cmath>
#include <utility>

#include "engine/resources/TemplateJson.h"

namespace engine {

// Keeps `fields` and `references` by reference, so both must outlive this object; the names for
// the error lines are held by value.
ComponentFields::ComponentFields(const JsonValue& fields, std::string file, std::string object, std::string component,
                                 std::vector<PendingReference>& references)
    : m_fields(fields), m_file(std::move(file)), m_object(std::move(object)), m_component(std::move(component)),
      m_references(references)
{
}

// Leaves m_read alone, so a field that is only tested here still counts as unread.
bool ComponentFields::Has(std::string_view name) const
{
    return m_fields.Find(name) != nullptr;
}

void ComponentFields::ReportError(std::string_view name, std::string_view problem) const
{
    template_json::ReportError(m_file, m_object,
                               "component '" + m_component + "', field '" + std::string(name) + "': " +
                                   std::string(problem));
}

void ComponentFields::ReportWrongType(std::string_view name, std::string_view expected, const JsonValue& found) const
{
    ReportError(name, "expected " + std::string(expected) + ", found " + template_json::KindName(found));
}

const JsonValue* ComponentFields::Require(std::string_view name)
{
    // Noted before the lookup and the type checks, so a field of the wrong type gets one error
    // line from its getter and is not listed as unread too.
    m_read.emplace(name);
    const JsonValue* value = m_fields.Find(name);
    if (!value)
        ReportError(name, "missing");
    return value;
}

const JsonValue* ComponentFields::Raw(std::string_view name)
{
    return Require(name);
}

std::optional<double> ComponentFields::Number(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    if (!value->IsNumber()) {
        ReportWrongType(name, "a number", *value);
        return std::nullopt;
    }
    return value->AsDouble();
}

std::optional<float> ComponentFields::Float(std::string_view name)
{
    const auto number = Number(name);
    return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
}

std::optional<int> ComponentFields::Int(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    const double number = value->AsDouble();
    // 3.0 passes, 2.5 differs from its floor, and 3000000000 is out of range. Both limits are
    // exact as doubles, so the cast below cannot overflow.
    if (!value->IsNumber() || number != std::floor(number) || number < INT_MIN || number > INT_MAX) {
        ReportWrongType(name, "a whole number", *value);
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> ComponentFields::Bool(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    if (!value->IsBool()) {
        ReportWrongType(name, "a bool", *value);
        return std::nullopt;
    }
    return value->AsBool();
}

std::optional<std::string> ComponentFields::Text(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    if (!value->IsString()) {
        ReportWrongType(name, "text", *value);
        return std::nullopt;
    }
    return value->AsString();
}

std::optional<Vector3> ComponentFields::Vector(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    const auto vector = template_json::ToVector3(*value);
    if (!vector)
        ReportWrongType(name, "[x, y, z]", *value);
    return vector;
}

std::optional<engine::Color> ComponentFields::Color(std::string_view name)
{
    const JsonValue* value = Require(name);
    if (!value)
        return std::nullopt;
    const auto colour = template_json::ToColour(*value);
    if (!colour)
        ReportWrongType(name, "a colour (\"#RRGGBB[AA]\" or [r, g, b(, a)])", *value);
    return colour;
}

void ComponentFields::AddReference(std::string_view name, std::string path, std::string wanted,
                                   std::function<bool(GameObject&)> assign)
{
    // The entry carries its own copies of the names, because it is resolved later and its error
    // line must still say which field it came from.
    m_references.push_back(
        {std::move(path), std::string(name), m_object, m_component, std::move(wanted), std::move(assign)});
}

std::vector<std::string> ComponentFields::UnreadFields() const
{
    std::vector<std::string> unread;
    for (const auto& [key, value] : m_fields.AsObject())
        if (!m_read.contains(key))
            unread.push_back(key);
    return unread;
}

} // namespace engine
