#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// The progress counters that tasks watch. A counter is stored under its member's name.
enum class TaskType : std::int32_t {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5,
};

constexpr std::string_view EnumTypeName(TaskType) { return "TaskType"; }

constexpr std::array<std::pair<std::string_view, TaskType>, 6> EnumMembers(TaskType)
{
    return {{{"Nothing", TaskType::Nothing},
             {"SignInDay", TaskType::SignInDay},
             {"GradeNum", TaskType::GradeNum},
             {"BestScore", TaskType::BestScore},
             {"GameTimes", TaskType::GameTimes},
             {"ReliveTimes", TaskType::ReliveTimes}}};
}

} // namespace game
