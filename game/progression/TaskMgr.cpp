/*
 * Keeps the task list in step with the stored progress counters. A counter is written to the store
 * first and then announced by kind; the handler makes each task of that kind re-read it, which may
 * complete the task and post a further message. The run reports feed the same path, so the list
 * itself holds no counter of its own beyond each task's last read value.
 */
#include "game/progression/TaskMgr.h"

#include "engine/core/FailWith.h"
#include "engine/core/SaturatingAdd.h"
#include "game/progression/PayloadArg.h"
#include "game/refdata/EnumText.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

void TaskMgr::Init()
{
    m_initialised = true;
    InitList();
    // Registered after the build, so on a first Init no counter change is handled while the list
    // is still growing.
    Send::RegisterMsg(SendType::TaskValueChange, BroadcastCallBack::Bind<&TaskMgr::OnTaskValueChange>(this));
}

void TaskMgr::Clear()
{
    // Names the same method and object as the registration in Init, which is what identifies the
    // handler to remove.
    Send::UnregisterMsg(SendType::TaskValueChange, BroadcastCallBack::Bind<&TaskMgr::OnTaskValueChange>(this));
}

void TaskMgr::InitList()
{
    // This destroys the old entries, so a TaskInfo pointer obtained earlier must not be used after
    // a rebuild.
    m_taskInfoList.clear();
    m_taskInfoList.reserve(RefTask::cacheMap.Size());
    for (const auto& [taskId, refTask] : RefTask::cacheMap) {
        // Built before it is appended: a completion it posts meets a list without it.
        auto info = std::make_unique<TaskInfo>(refTask);
        m_taskInfoList.push_back(std::move(info));
    }
}

void TaskMgr::OnTaskValueChange(const Objs& objs)
{
    const std::optional<TaskType> taskType = PayloadArg<TaskType>(objs, 0, "TaskMgr.OnTaskValueChange");
    if (!taskType)
        return;
    // By index: a handler of a completion may look tasks up, but nothing adds any here.
    for (std::size_t i = 0; i < m_taskInfoList.size(); ++i)
        if (m_taskInfoList[i]->refTask->TaskType == *taskType)
            m_taskInfoList[i]->Refresh();
}

void TaskMgr::TaskValueChange(TaskType taskType, int value)
{
    // The store must be written before the post: the message carries only the kind, and handlers
    // read the value back.
    LocalSave::SetTaskValue(EnumToText(taskType), value);
    Send::SendMsg(SendType::TaskValueChange, taskType);
}

void TaskMgr::AddGameTimes()
{
    TaskValueChange(TaskType::GameTimes, engine::SaturatingAdd(LocalSave::TaskValue(EnumToText(TaskType::GameTimes)), 1));
}

void TaskMgr::ReportBestScore(int score)
{
    // A tie writes and posts nothing: with 50 stored, 50 is ignored and 51 is stored.
    if (score > LocalSave::TaskValue(EnumToText(TaskType::BestScore)))
        TaskValueChange(TaskType::BestScore, score);
}

void TaskMgr::ReportGrade(int grade)
{
    // Unlike the best score, a lower grade is stored too: 4 after 5 replaces it. An equal grade
    // posts nothing.
    if (grade != LocalSave::TaskValue(EnumToText(TaskType::GradeNum)))
        TaskValueChange(TaskType::GradeNum, grade);
}

void TaskMgr::ReportRunEnd(int score, int grade)
{
    AddGameTimes();
    ReportBestScore(score);
    ReportGrade(grade);
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) const
{
    for (const auto& info : m_taskInfoList)
        if (info->refTask->TaskId == taskId)
            return info.get();
    return nullptr;
}

bool TaskMgr::TaskHasComplete(int taskId) const
{
    const TaskInfo* info = GetTaskInfo(taskId);
    if (!info)
        return engine::FailWith(false, "taskinfo is null:{0}", taskId);
    return info->taskState == TaskState::Complete;
}

engine::JsonValue TaskMgr::StateJson() const
{
    // Uses the values of each task's last refresh and does not read the store again.
    engine::JsonValue tasks = engine::JsonValue::MakeArray();
    for (const auto& info : m_taskInfoList) {
        engine::JsonValue task = engine::JsonValue::MakeObject();
        task["id"] = info->refTask->TaskId;
        task["type"] = EnumToText(info->refTask->TaskType);
        task["state"] = EnumToText(info->taskState);
        task["value"] = info->CurValue();
        task["condition"] = info->refTask->Condition;
        tasks.Push(std::move(task));
    }
    return tasks;
}

} // namespace game
