#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace engine {

// A reference field waiting for the whole template to be built: the path of its target, relative
// to the template's root ("" is the root itself), and how to store the object found there.
struct PendingReference {
    std::string path;
    std::string field;
    std::string object;     // the object of the component that holds the field
    std::string component;  // the component's registered name
    std::string wanted;     // the class the target must carry, for the error line
    std::function<bool(GameObject&)> assign;  // false when the target lacks what is wanted
};

// The fields of one component in a template, handed to its registered reader. The getters of
// required fields write an error line naming the file, the object, the component and the field
// when it is missing or of the wrong type, and return nothing; the Optional forms are silent when
// the field is absent. A field of the template that the reader never asks for is an error line
// too, once the reader is done (a misspelt name would otherwise go unnoticed).
//   registry reader:  [](Blade& b, ComponentFields& f) { f.Read("speed", b.speed); f.Reference("row", b.row); }
class ComponentFields {
public:
    ComponentFields(const JsonValue& fields, std::string file, std::string object, std::string component,
                    std::vector<PendingReference>& references);

    bool Has(std::string_view name) const;

    std::optional<double> Number(std::string_view name);
    std::optional<float> Float(std::string_view name);
    // A whole number in the range of int.
    std::optional<int> Int(std::string_view name);
    std::optional<bool> Bool(std::string_view name);
    std::optional<std::string> Text(std::string_view name);
    // [x, y, z].
    std::optional<Vector3> Vector(std::string_view name);
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] from 0 to 1.
    std::optional<engine::Color> Color(std::string_view name);
    // The raw value, for readers of their own shapes (lists, nested objects); nullptr if missing.
    const JsonValue* Raw(std::string_view name);

    // Reads a required field into `out` when it is present and of the right type.
    template <class T>
    bool Read(std::string_view name, T& out);
    // Reads an optional field: absent leaves `out` as it is, without an error line.
    template <class T>
    bool ReadOptional(std::string_view name, T& out);

    // A reference to another object of the same template, by its path from the template's root
    // ("" for the root, "Ground/FinishTrigger"), or null for none. T is GameObject or a component
    // class the target carries. Resolved once the whole tree is built, before anything wakes.
    template <class T>
    void Reference(std::string_view name, Ref<T>& out);

    // Writes an error line about `name` in the shape of the others (for readers' own checks).
    void ReportError(std::string_view name, std::string_view problem) const;
    // Fields of the template that no getter asked for.
    std::vector<std::string> UnreadFields() const;

private:
    const JsonValue* Require(std::string_view name);
    void ReportWrongType(std::string_view name, std::string_view expected, const JsonValue& found) const;
    void AddReference(std::string_view name, std::string path, std::string wanted,
                      std::function<bool(GameObject&)> assign);

    template <class T>
    std::optional<T> Get(std::string_view name);

    const JsonValue& m_fields;
    std::string m_file;
    std::string m_object;
    std::string m_component;
    std::vector<PendingReference>& m_references;
    std::set<std::string, std::less<>> m_read;
};

template <class T>
std::optional<T> ComponentFields::Get(std::string_view name)
{
    if constexpr (std::is_same_v<T, bool>)
        return Bool(name);
    else if constexpr (std::is_same_v<T, int>)
        return Int(name);
    else if constexpr (std::is_same_v<T, float>)
        return Float(name);
    else if constexpr (std::is_same_v<T, double>)
        return Number(name);
    else if constexpr (std::is_same_v<T, std::string>)
        return Text(name);
    else if constexpr (std::is_same_v<T, Vector3>)
        return Vector(name);
    else if constexpr (std::is_same_v<T, engine::Color>)
        return Color(name);
    else
        static_assert(sizeof(T) == 0, "ComponentFields::Read has no getter for this type");
}

template <class T>
bool ComponentFields::Read(std::string_view name, T& out)
{
    if (auto value = Get<T>(name)) {
        out = std::move(*value);
        return true;
    }
    return false;
}

template <class T>
bool ComponentFields::ReadOptional(std::string_view name, T& out)
{
    if (!Has(name)) {
        m_read.emplace(name);
        return false;
    }
    return Read(name, out);
}

template <class T>
void ComponentFields::Reference(std::string_view name, Ref<T>& out)
{
    const JsonValue* value = Require(name);
    if (!value)
        return;
    if (value->IsNull()) {
        out = nullptr;
        return;
    }
    if (!value->IsString()) {
        ReportWrongType(name, "a path text or null", *value);
        return;
    }
    Ref<T>* target = &out;  // the component outlives the build, so the field does too
    if constexpr (std::is_same_v<T, GameObject>) {
        AddReference(name, value->AsString(), "GameObject", [target](GameObject& o) {
            *target = Ref<GameObject>(&o);
            return true;
        });
    } else {
        AddReference(name, value->AsString(), TypeNameOf<T>(), [target](GameObject& o) {
            T* found = o.GetComponent<T>();
            *target = Ref<T>(found);
            return found != nullptr;
        });
    }
}

} // namespace engine
