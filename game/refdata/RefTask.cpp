/*
 * Fills task records from table rows and finds them by TaskId in the shared cacheMap.
 */
#include "game/refdata/RefTask.h"

#include "engine/core/FailWith.h"

namespace game {

RecordTable<std::int32_t, RefTask> RefTask::cacheMap;

std::shared_ptr<const RefTask> RefTask::GetRef(std::int32_t taskId)
{
    if (auto record = cacheMap.Find(taskId))
        return record;
    return engine::FailWith<std::shared_ptr<const RefTask>>(nullptr, "error RefTask key:{0}", taskId);
}

std::string RefTask::GetFirstKeyName() const { return "TaskId"; }

void RefTask::LoadByLine(const RowMap& _value, int _line)
{
    // This must come first: the getters read through the row pointer it sets, and without it every
    // column would count as missing.
    RefBase::LoadByLine(_value, _line);
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<::game::TaskType>("TaskType");
    Condition = GetAmount("Condition", 0, kMaxCondition);
}

} // namespace game
