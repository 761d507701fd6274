#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "game/refdata/EnumText.h"
#include "game/refdata/Utf8Text.h"

namespace game {

// The value types a table cell converts to.
template <class T>
concept CellType = NamedEnum<T> || std::same_as<T, std::string> || std::same_as<T, float> ||
                   std::same_as<T, std::int32_t> || std::same_as<T, bool> || std::same_as<T, std::int64_t>;

// Converts cell texts to values. The To* functions only convert; ParseValue also writes the
// error line of a failed conversion.
class ValueConverter {
public:
    // A decimal integer with an optional sign and surrounding white space; none when the text
    // is not one or does not fit.
    static std::optional<std::int32_t> ToInt32(std::string_view text);
    static std::optional<std::int64_t> ToInt64(std::string_view text);
    // A finite decimal number ("1.5", "-2e3", ".5"); the separator is always ".".
    static std::optional<float> ToFloat(std::string_view text);
    // "true" or "false", case ignored, surrounding white space allowed.
    static std::optional<bool> ToBool(std::string_view text);
    // A member named by the text (case ignored) or the number it spells, member or not.
    template <NamedEnum E>
    static std::optional<E> ToEnum(std::string_view text);

    // The cell's value as T: empty text gives T's neutral value; a cell that does not convert
    // (or an absent one) writes "ParseValue type:..., value:..., failed: ..." and gives none.
    template <CellType T>
    static std::optional<T> ParseValue(const std::string* value);

    template <CellType T>
    static std::string TypeNameOf();

private:
    static void ReportFailure(std::string_view typeName, std::string_view text, std::string_view why);
    template <CellType T>
    static std::optional<T> Convert(std::string_view trimmed, std::string_view& why);
};

template <NamedEnum E>
std::optional<E> ValueConverter::ToEnum(std::string_view text)
{
    const std::string_view trimmed = Utf8Text::Trim(text);
    if (auto member = EnumFromName<E>(trimmed))
        return member;
    using Underlying = std::underlying_type_t<E>;
    if constexpr (sizeof(Underlying) <= 4) {
        const auto number = ToInt32(trimmed);
        if (number && std::in_range<Underlying>(*number))
            return static_cast<E>(*number);
    } else {
        if (const auto number = ToInt64(trimmed))
            return static_cast<E>(*number);
    }
    return std::nullopt;
}

template <CellType T>
std::string ValueConverter::TypeNameOf()
{
    if constexpr (NamedEnum<T>)
        return std::string(EnumName<T>());
    else if constexpr (std::same_as<T, std::string>)
        return "string";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, std::int32_t>)
        return "int32";
    else if constexpr (std::same_as<T, bool>)
        return "bool";
    else
        return "int64";
}

template <CellType T>
std::optional<T> ValueConverter::Convert(std::string_view t, std::string_view& why)
{
    if constexpr (NamedEnum<T>) {
        why = "names no member and is not a number in range";
        return ToEnum<T>(t);
    } else if constexpr (std::same_as<T, std::string>) {
        return std::string(t);
    } else if constexpr (std::same_as<T, float>) {
        if (t.empty() || t == "0")
            return 0.0f;
        why = "not a finite decimal number in range";
        return ToFloat(t);
    } else if constexpr (std::same_as<T, std::int32_t>) {
        if (t.empty())
            return 0;
        why = "not a decimal integer in the range of int32";
        return ToInt32(t);
    } else if constexpr (std::same_as<T, bool>) {
        why = "neither true nor false";
        return ToBool(t);
    } else {
        why = "not a decimal integer in the range of int64";
        return ToInt64(t);
    }
}

template <CellType T>
std::optional<T> ValueConverter::ParseValue(const std::string* value)
{
    if (!value) {
        ReportFailure(TypeNameOf<T>(), "", "the value is absent");
        return std::nullopt;
    }
    if (value->empty())
        return T{};
    const std::string_view trimmed = Utf8Text::Trim(*value);
    std::string_view why;
    std::optional<T> result = Convert<T>(trimmed, why);
    if (!result)
        ReportFailure(TypeNameOf<T>(), trimmed, why);
    return result;
}

} // namespace game
