#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// How a shop item unlocks: always, by the gold held, or by a finished task.
enum class UnLockType : std::int32_t {
    None = 0,
    Gold = 1,
    Task = 2,
};

constexpr std::string_view EnumTypeName(UnLockType) { return "UnLockType"; }

constexpr std::array<std::pair<std::string_view, UnLockType>, 3> EnumMembers(UnLockType)
{
    return {{{"None", UnLockType::None}, {"Gold", UnLockType::Gold}, {"Task", UnLockType::Task}}};
}

} // namespace game
