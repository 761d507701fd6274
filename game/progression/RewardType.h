#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// The kind of a sign-in day's reward.
enum class RewardType : std::int32_t {
    Coin = 0,
    Item = 1,
};

constexpr std::string_view EnumTypeName(RewardType) { return "RewardType"; }

constexpr std::array<std::pair<std::string_view, RewardType>, 2> EnumMembers(RewardType)
{
    return {{{"Coin", RewardType::Coin}, {"Item", RewardType::Item}}};
}

} // namespace game
