#pragma once

#include <memory>
#include <string_view>

#include "game/progression/TaskState.h"
#include "game/refdata/RefTask.h"

namespace game {

// The runtime state of one task: the last value read from the counter of its kind, and whether
// it is complete. Both come from the store, so they survive restarts.
class TaskInfo {
public:
    static constexpr std::string_view TASK_COMPLETE = "TaskComplete";

    // Reads the stored state at once; a counter that already reaches the target completes it.
    explicit TaskInfo(std::shared_ptr<const RefTask> _refTask);

    // Re-reads the completion flag and the counter of the task's kind.
    void Refresh();
    // Stores the completion, re-reads the state and posts TaskComplete with the task's id.
    void CompleteTask();

    int CurValue() const { return m_curValue; }
    // Sets the value; a task still Doing completes once the value reaches its Condition.
    void SetCurValue(int value);

    // The key of the counter this task watches: its kind's name, or the number of a kind
    // that names no member.
    std::string CounterKey() const;

    std::shared_ptr<const RefTask> refTask;
    TaskState taskState = TaskState::Doing;

private:
    int m_curValue = 0;
};

} // namespace game
