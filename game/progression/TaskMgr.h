#pragma once

#include <memory>
#include <vector>

#include "engine/core/JsonValue.h"
#include "game/core/Singleton.h"
#include "game/progression/TaskInfo.h"
#include "game/progression/TaskType.h"
#include "game/services/Objs.h"

namespace game {

// The tasks: one TaskInfo per row of the task table. Whoever moves a progress counter posts
// TaskValueChange with its kind, and every task of that kind re-reads the counter.
class TaskMgr : public Singleton<TaskMgr> {
public:
    // Builds the list (tasks already at their target complete now) and listens for counter
    // changes. Start-up calls it after ShopMgr.Init, so the shop hears those completions.
    void Init();
    // Stops listening for counter changes.
    void Clear();
    // Rebuilds the list from the task table, in its order.
    void InitList();

    // Handler of TaskValueChange: [0] TaskType. Refreshes every task of that kind, in order.
    void OnTaskValueChange(const Objs& objs);
    // Stores `value` as the counter of `taskType`, then posts TaskValueChange with the kind.
    void TaskValueChange(TaskType taskType, int value);

    // The counters a run moves; the run reports them when it ends (ReportRunEnd does all three).
    // One more run played (GameTimes).
    void AddGameTimes();
    // A run's final score: raises BestScore when it beats the stored best.
    void ReportBestScore(int score);
    // The player's grade: sets GradeNum when it differs from the stored value.
    void ReportGrade(int grade);
    // A run has ended with `score` while the player holds `grade`.
    void ReportRunEnd(int score, int grade);

    // The task with that id, or nullptr; writes nothing.
    TaskInfo* GetTaskInfo(int taskId) const;
    // Whether the task is complete; an unknown id writes "taskinfo is null:" and answers false.
    bool TaskHasComplete(int taskId) const;

    const std::vector<std::unique_ptr<TaskInfo>>& TaskInfoList() const { return m_taskInfoList; }

    // Whether start-up has run Init; before it the state report has no tasks to show.
    bool Initialised() const { return m_initialised; }
    // The tasks for the state report: [{id, type, state, value, condition}], names for kinds.
    engine::JsonValue StateJson() const;

private:
    friend class Singleton<TaskMgr>;
    TaskMgr() = default;

    // Entries are held by pointer so that a TaskInfo found during a nested post stays put.
    std::vector<std::unique_ptr<TaskInfo>> m_taskInfoList;
    bool m_initialised = false;
};

} // namespace game
