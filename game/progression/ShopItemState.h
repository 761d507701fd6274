#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// A shop item is the chosen one, unlocked but not chosen, or not unlocked yet.
enum class ShopItemState : std::int32_t {
    InUse = 0,
    CanUse = 1,
    Lock = 2,
};

constexpr std::string_view EnumTypeName(ShopItemState) { return "ShopItemState"; }

constexpr std::array<std::pair<std::string_view, ShopItemState>, 3> EnumMembers(ShopItemState)
{
    return {{{"InUse", ShopItemState::InUse}, {"CanUse", ShopItemState::CanUse}, {"Lock", ShopItemState::Lock}}};
}

} // namespace game
