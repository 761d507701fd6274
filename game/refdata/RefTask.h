#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/progression/TaskType.h"
#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"

namespace game {

// One task: a progress counter and its target (table "task", keyed by "TaskId").
class RefTask : public RefBase {
public:
    std::int32_t TaskId = 0;
    ::game::TaskType TaskType = ::game::TaskType::Nothing;
    std::int32_t Condition = 0;  // the task completes when its counter reaches this
    static constexpr std::int32_t kMaxCondition = 1'000'000'000;

    static RecordTable<std::int32_t, RefTask> cacheMap;
    // The task's record, or nullptr (with an error line).
    static std::shared_ptr<const RefTask> GetRef(std::int32_t taskId);

    std::string GetFirstKeyName() const override;
    void LoadByLine(const RowMap& _value, int _line) override;
};

} // namespace game
