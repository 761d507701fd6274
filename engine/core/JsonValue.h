#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// A JSON document tree. Object members keep the order in which they were added, so a written
// document reads the way it was built.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;  // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : m_value(b) {}
    JsonValue(int i) : m_value(static_cast<std::int64_t>(i)) {}
    JsonValue(std::int64_t i) : m_value(i) {}
    JsonValue(std::uint64_t i) : m_value(static_cast<std::int64_t>(i)) {}
    JsonValue(double d) : m_value(d) {}
    JsonValue(float f) : m_value(static_cast<double>(f)) {}
    JsonValue(const char* s) : m_value(std::string(s)) {}
    JsonValue(std::string s) : m_value(std::move(s)) {}
    JsonValue(std::string_view s) : m_value(std::string(s)) {}
    JsonValue(Array a) : m_value(std::move(a)) {}

    static JsonValue MakeObject() { JsonValue v; v.m_value = Object{}; return v; }
    static JsonValue MakeArray(std::initializer_list<JsonValue> items = {}) { return JsonValue(Array(items)); }
    // Parses JSON text (UTF-8; a leading byte-order mark is skipped). A failure says where, as
    // "line 3, column 7: ...". Implemented by the JSON backend (engine_backend_json).
    static Result<JsonValue> Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool IsNumber() const { return IsInt() || std::holds_alternative<double>(m_value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    bool IsObject() const { return std::holds_alternative<Object>(m_value); }

    bool AsBool(bool fallback = false) const { return IsBool() ? std::get<bool>(m_value) : fallback; }
    std::int64_t AsInt(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0.0) const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    // Object access: the member of that name, added as null if missing (turns null into {}).
    JsonValue& operator[](std::string_view key);
    // The member of that name, or nullptr (also when this is not an object).
    const JsonValue* Find(std::string_view key) const;
    // Array access: appends (turns null into []).
    void Push(JsonValue item);
    std::size_t Size() const;

    // Compact JSON text on one line.
    std::string Dump() const;
    void DumpTo(std::string& out) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> m_value;
};

} // namespace engine
