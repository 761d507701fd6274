#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// Three ratings a window may show; no flow of the game rates anything yet.
enum class UIType : std::int32_t {
    Perfect = 0,
    Great = 1,
    Good = 2,
};

constexpr std::string_view EnumTypeName(UIType) { return "UIType"; }

constexpr std::array<std::pair<std::string_view, UIType>, 3> EnumMembers(UIType)
{
    return {{{"Perfect", UIType::Perfect}, {"Great", UIType::Great}, {"Good", UIType::Good}}};
}

} // namespace game
