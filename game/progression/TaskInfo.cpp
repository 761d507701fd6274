/*
 * Mirrors one task's stored flag and counter, and turns a counter that reaches its target into a
 * stored, announced completion.
 */
#include "game/progression/TaskInfo.h"

#include <utility>

#include "game/refdata/EnumText.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

static_assert(TaskInfo::TASK_COMPLETE == LocalSave::kTaskCompletePrefix);

TaskInfo::TaskInfo(std::shared_ptr<const RefTask> _refTask) : refTask(std::move(_refTask))
{
    Refresh();
}

std::string TaskInfo::CounterKey() const
{
    return EnumToText(refTask->TaskType);
}

void TaskInfo::Refresh()
{
    // The flag is read before the counter, because SetCurValue completes the task only while the
    // state is Doing.
    taskState = LocalSave::TaskComplete(refTask->TaskId) ? TaskState::Complete : TaskState::Doing;
    SetCurValue(LocalSave::TaskValue(CounterKey()));
}

void TaskInfo::SetCurValue(int value)
{
    m_curValue = value;
    if (taskState == TaskState::Doing && value >= refTask->Condition)
        CompleteTask();
}

void TaskInfo::CompleteTask()
{
    LocalSave::SetTaskComplete(refTask->TaskId, true);
    // With the flag already stored, this nested Refresh finds Complete and cannot complete the
    // task again. Handlers of the message below therefore see the finished state.
    Refresh();
    Send::SendMsg(SendType::TaskComplete, static_cast<int>(refTask->TaskId));
}

} // namespace game
