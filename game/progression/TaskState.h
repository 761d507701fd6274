#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// Whether a task is still being worked on or has reached its target (final).
enum class TaskState : std::int32_t {
    Doing = 0,
    Complete = 1,
};

constexpr std::string_view EnumTypeName(TaskState) { return "TaskState"; }

constexpr std::array<std::pair<std::string_view, TaskState>, 2> EnumMembers(TaskState)
{
    return {{{"Doing", TaskState::Doing}, {"Complete", TaskState::Complete}}};
}

} // namespace game
