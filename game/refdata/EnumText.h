#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// An enumeration that names its members. Its header declares, next to the enumeration, two
// functions found by argument-dependent lookup:
//   constexpr std::string_view EnumTypeName(TaskType);          // "TaskType"
//   constexpr std::array<std::pair<std::string_view, TaskType>, 6> EnumMembers(TaskType);
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTypeName(e) } -> std::convertible_to<std::string_view>;
    EnumMembers(e).size();
};

namespace detail {

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace detail

template <NamedEnum E>
std::string_view EnumName()
{
    return EnumTypeName(E{});
}

// The member whose name equals `name` with case ignored, or none.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name)
{
    for (const auto& [memberName, value] : EnumMembers(E{}))
        if (detail::EqualsIgnoringCase(memberName, name))
            return value;
    return std::nullopt;
}

// The member's name, or the value in decimal when it names no member.
template <NamedEnum E>
std::string EnumToText(E value)
{
    for (const auto& [memberName, member] : EnumMembers(E{}))
        if (member == value)
            return std::string(memberName);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace game
