#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/progression/ShopItemState.h"
#include "game/progression/TaskType.h"
#include "game/refdata/EnumText.h"
#include "game/services/Send.h"

namespace game::testing_progression {

// Notes every progression message as "Kind value" in the order posted. It registers when built
// (so before managers started after it) and unregisters when destroyed, leaving the bus clean.
class ProgressionMessageLog {
public:
    ProgressionMessageLog()
    {
        for (const auto& [type, callback] : Handlers())
            Send::RegisterMsg(type, callback);
    }
    ProgressionMessageLog(const ProgressionMessageLog&) = delete;
    ProgressionMessageLog& operator=(const ProgressionMessageLog&) = delete;
    ~ProgressionMessageLog()
    {
        for (const auto& [type, callback] : Handlers())
            Send::UnregisterMsg(type, callback);
    }

    std::vector<std::string> lines;
    // Called after each line is noted; a test looks at the world at that moment.
    std::function<void(const std::string&)> onLine;

    void Clear() { lines.clear(); }

private:
    std::vector<std::pair<SendType, BroadcastCallBack>> Handlers()
    {
        return {{SendType::TaskValueChange, BroadcastCallBack::Bind<&ProgressionMessageLog::OnTaskValueChange>(this)},
                {SendType::TaskComplete, BroadcastCallBack::Bind<&ProgressionMessageLog::OnTaskComplete>(this)},
                {SendType::TryUnLockItem, BroadcastCallBack::Bind<&ProgressionMessageLog::OnTryUnLockItem>(this)},
                {SendType::UnLockItemSuccess,
                 BroadcastCallBack::Bind<&ProgressionMessageLog::OnUnLockItemSuccess>(this)},
                {SendType::UseItemChange, BroadcastCallBack::Bind<&ProgressionMessageLog::OnUseItemChange>(this)},
                {SendType::SignDayChange, BroadcastCallBack::Bind<&ProgressionMessageLog::OnSignDayChange>(this)},
                {SendType::GoldChange, BroadcastCallBack::Bind<&ProgressionMessageLog::OnGoldChange>(this)}};
    }

    // The first element as text; "?" for a payload the sender got wrong (tests post such).
    template <class T>
    static std::string Text(const Objs& objs)
    {
        const T* value = objs.empty() ? nullptr : std::any_cast<T>(&objs[0]);
        if (!value)
            return "?";
        if constexpr (std::is_enum_v<T>)
            return EnumToText(*value);
        else
            return std::to_string(*value);
    }
    void Note(std::string line)
    {
        lines.push_back(line);
        if (onLine)
            onLine(line);
    }
    void OnTaskValueChange(const Objs& objs)
    {
        Note("TaskValueChange " + Text<TaskType>(objs));
    }
    void OnTaskComplete(const Objs& objs) { Note("TaskComplete " + Text<int>(objs)); }
    void OnTryUnLockItem(const Objs& objs) { Note("TryUnLockItem " + Text<int>(objs)); }
    void OnUnLockItemSuccess(const Objs& objs)
    {
        Note("UnLockItemSuccess " + Text<ShopItemState>(objs));
    }
    void OnUseItemChange(const Objs& objs) { Note("UseItemChange " + Text<int>(objs)); }
    void OnSignDayChange(const Objs& objs) { Note("SignDayChange " + Text<int>(objs)); }
    void OnGoldChange(const Objs& objs) { Note("GoldChange " + Text<int>(objs)); }
};

} // namespace game::testing_progression
