/*
 * Words the unlock condition of a shop item and the player's progress towards it. UnlockText::For
 * chooses by the row's unlock type and hands task conditions to ForTask, which chooses again by
 * task type. The lines are computed from the managers' current values on each call, so a caller
 * must ask again after progress changes.
 */
#include "game/ui/UnlockText.h"

#include <algorithm>
#include <string>

#include "game/progression/CurrencyMgr.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/TaskInfo.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefTask.h"

namespace game {
namespace {

std::string Of(int done, int target) { return std::to_string(done) + " / " + std::to_string(target); }

UnlockText ForTask(const TaskInfo& task)
{
    const int target = task.refTask->Condition;
    const int done = task.CurValue();
    const std::string goal = std::to_string(target);
    switch (task.refTask->TaskType) {
    case TaskType::SignInDay:
        // Progress is capped at the goal: 5 days signed for a goal of 3 reads "Day 3 of 3".
        return {"Sign in " + goal + " days", "Day " + std::to_string(std::min(done, target)) + " of " + goal};
    case TaskType::GradeNum:
        return {"Reach grade " + goal, "Grade " + std::to_string(std::min(done, target)) + " of " + goal};
    case TaskType::BestScore:
        // Not capped, so a best score of 300 for a goal of 250 reads "Best 300 / 250".
        return {"Best score " + goal, "Best " + Of(done, target)};
    case TaskType::GameTimes:
        return {"Play " + goal + " runs", Of(done, target) + " runs"};
    case TaskType::Nothing:
    case TaskType::ReliveTimes:
        break;
    }
    return {"Finish a task", Of(done, target)};
}

} // namespace

UnlockText UnlockText::For(const ShopItemInfo& item)
{
    const RefShop& row = *item.refShop;
    switch (row.UnLockType) {
    case UnLockType::None:
        return {"Free to unlock", "Tap i to get it"};
    case UnLockType::Gold: {
        const int gold = CurrencyMgr::Instance().Gold();
        // For a Param of 250, 120 gold gives "120 / 250" and 250 gold already gives "Unlock now!".
        return {"Hold " + std::to_string(row.Param) + " gold",
                gold >= row.Param ? "Unlock now!" : Of(gold, row.Param)};
    }
    case UnLockType::Task:
        // For this unlock type Param is a task's id, not an amount.
        if (const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(row.Param); task && task->refTask)
            return ForTask(*task);
        break;
    }
    return {};
}

} // namespace game
