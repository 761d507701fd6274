/*
 * Reads, edits and writes JSON value trees held in one variant. The typed getters convert or fall
 * back instead of throwing when the value is of another kind, while operator[] and Push turn the
 * value into the container they need. Dump starts an empty string and DumpTo appends to it,
 * calling itself for nested arrays and objects, so the whole tree is written into a single buffer.
 */
#include "engine/core/JsonValue.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

void WriteByte(std::string& out, char c)
{
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // would be escaped as control characters instead of passing through.
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        else
            out += c;
    }
}

// JSON text is UTF-8: a byte that starts no valid sequence is written as the escape of U+FFFD,
// so a reply that echoes raw bytes is still valid JSON and shows where they were.
void WriteString(std::string& out, std::string_view s)
{
    out += '"';
    if (IsValidUtf8(s)) {
        for (const char c : s)
            WriteByte(out, c);
    } else {
        // Only text that fails the check is decoded, so valid text is copied byte by byte without
        // building a second string.
        for (const char32_t cp : DecodeUtf8(s)) {
            if (cp < 0x80)
                WriteByte(out, static_cast<char>(cp));
            else if (cp == 0xFFFD)
                out += "\\ufffd";
            else
                out += EncodeUtf8(std::u32string_view(&cp, 1));
        }
    }
    out += '"';
}

} // namespace

std::int64_t JsonValue::AsInt(std::int64_t fallback) const
{
    if (IsInt())
        return std::get<std::int64_t>(m_value);
    // The cast drops the fraction, toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::holds_alternative<double>(m_value))
        return static_cast<std::int64_t>(std::get<double>(m_value));
    return fallback;
}

double JsonValue::AsDouble(double fallback) const
{
    if (IsInt())
        return static_cast<double>(std::get<std::int64_t>(m_value));
    if (std::holds_alternative<double>(m_value))
        return std::get<double>(m_value);
    return fallback;
}

const std::string& JsonValue::AsString() const
{
    // The getter returns a reference, so the fallback has to outlive the call; one static empty
    // string serves every value that is not a string.
    static const std::string kEmpty;
    return IsString() ? std::get<std::string>(m_value) : kEmpty;
}

const JsonValue::Array& JsonValue::AsArray() const
{
    static const Array kEmpty;
    return IsArray() ? std::get<Array>(m_value) : kEmpty;
}

const JsonValue::Object& JsonValue::AsObject() const
{
    static const Object kEmpty;
    return IsObject() ? std::get<Object>(m_value) : kEmpty;
}

JsonValue& JsonValue::operator[](std::string_view key)
{
    // Any other kind of value, not just null, is replaced here and its old content is lost.
    if (!IsObject())
        m_value = Object{};
    auto& members = std::get<Object>(m_value);
    for (auto& [name, value] : members)
        if (name == key)
            return value;
    // Members lie in a vector, so adding one may move the others: a reference from an earlier call
    // must not be kept across this.
    members.emplace_back(std::string(key), JsonValue{});
    return members.back().second;
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    if (!IsObject())
        return nullptr;
    for (const auto& [name, value] : std::get<Object>(m_value))
        if (name == key)
            return &value;
    return nullptr;
}

void JsonValue::Push(JsonValue item)
{
    if (!IsArray())
        m_value = Array{};
    std::get<Array>(m_value).push_back(std::move(item));
}

std::size_t JsonValue::Size() const
{
    if (IsArray())
        return std::get<Array>(m_value).size();
    if (IsObject())
        return std::get<Object>(m_value).size();
    return 0;
}

std::string JsonValue::Dump() const
{
    std::string out;
    DumpTo(out);
    return out;
}

void JsonValue::DumpTo(std::string& out) const
{
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                out += fmt::format("{}", v);
            } else if constexpr (std::is_same_v<V, double>) {
                // JSON has no infinity or NaN, so these become null.
                if (!std::isfinite(v))
                    out += "null";
                else if (v == std::floor(v) && std::abs(v) < 1e15)
                    out += fmt::format("{}", static_cast<std::int64_t>(v));
                else
                    out += fmt::format("{}", v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                WriteString(out, v);
            } else if constexpr (std::is_same_v<V, Array>) {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i)
                        out += ',';
                    v[i].DumpTo(out);
                }
                out += ']';
            } else {
                out += '{';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i)
                        out += ',';
                    WriteString(out, v[i].first);
                    out += ':';
                    v[i].second.DumpTo(out);
                }
                out += '}';
            }
        },
        m_value);
}

} // namespace engine
