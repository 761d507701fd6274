#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// The answer to an unlock request: the item was not locked, its condition is not met, or it has
// been unlocked.
enum class UnLockItemResult : std::int32_t {
    Unlocked = 0,
    Fail = 1,
    Success = 2,
};

constexpr std::string_view EnumTypeName(UnLockItemResult) { return "UnLockItemResult"; }

constexpr std::array<std::pair<std::string_view, UnLockItemResult>, 3> EnumMembers(UnLockItemResult)
{
    return {{{"Unlocked", UnLockItemResult::Unlocked},
             {"Fail", UnLockItemResult::Fail},
             {"Success", UnLockItemResult::Success}}};
}

} // namespace game
