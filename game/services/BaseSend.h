#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "game/core/Singleton.h"
#include "game/services/BroadcastCallBack.h"
#include "game/services/Objs.h"

namespace game {

// A table of message handlers by kind, for any enumeration of kinds `T`; `K` is the concrete
// bus. Handlers of a kind are called in the order they were registered; a post calls the
// handlers registered when it began, so handlers may register, unregister and post freely.
template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    // Appends `callback` to the handlers of `type`, unless an equal one is there already.
    void BaseRegisterMsg(T type, const BroadcastCallBack& callback)
    {
        std::shared_ptr<Handlers>& list = broadcastTable[type];
        if (!list)
            list = std::make_shared<Handlers>();
        if (std::find(list->begin(), list->end(), callback) != list->end())
            return;
        Writable(list).push_back(callback);
    }

    // Removes the handler equal to `callback`; anything else is ignored. The kind's list stays.
    void BaseUnregisterMsg(T type, const BroadcastCallBack& callback)
    {
        const auto it = broadcastTable.find(type);
        if (it == broadcastTable.end())
            return;
        const auto found = std::find(it->second->begin(), it->second->end(), callback);
        if (found == it->second->end())
            return;
        const auto index = found - it->second->begin();
        Handlers& list = Writable(it->second);
        list.erase(list.begin() + index);
    }

    // Calls every handler of `type`, first registered first, with `objs`. An exception from a
    // handler goes to the caller and the handlers after it are not called.
    void BaseSendMsg(T type, const Objs& objs)
    {
        const auto it = broadcastTable.find(type);
        if (it == broadcastTable.end())
            return;
        // The snapshot: changes made by the handlers go to a new list and this one stays whole.
        const std::shared_ptr<const Handlers> snapshot = it->second;
        for (const BroadcastCallBack& callback : *snapshot)
            callback(objs);
    }

protected:
    using Handlers = std::vector<BroadcastCallBack>;

    // A kind's list is shared with the posts running over it; it is copied before a change
    // while a post holds it, so registering costs a copy only during a post.
    std::map<T, std::shared_ptr<Handlers>> broadcastTable;

private:
    static Handlers& Writable(std::shared_ptr<Handlers>& list)
    {
        if (list.use_count() > 1)
            list = std::make_shared<Handlers>(*list);
        return *list;
    }
};

} // namespace game
