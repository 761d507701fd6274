#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <utility>

#include "game/services/BaseSend.h"
#include "game/services/BroadcastCallBack.h"
#include "game/services/Objs.h"
#include "game/services/SendType.h"

namespace game {

// The game's message bus. Senders post a kind with its values; every handler registered for the
// kind at that moment is called at once, in registration order.
//   Send::SendMsg(SendType::GoldChange, gold);
//   Send::SendMsg(SendType::TotalReset);
class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& callback)
    {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& callback)
    {
        Instance().BaseUnregisterMsg(type, callback);
    }
    // Posts the values, in order, as the payload; no values post an empty payload.
    template <class... Values>
        requires(!(sizeof...(Values) == 1 && (std::is_same_v<std::remove_cvref_t<Values>, Objs> && ...)))
    static void SendMsg(SendType type, Values&&... values)
    {
        Objs objs;
        objs.reserve(sizeof...(Values));
        (objs.push_back(ToObj(std::forward<Values>(values))), ...);
        Instance().BaseSendMsg(type, objs);
    }
    // Posts a payload built beforehand.
    static void SendMsg(SendType type, const Objs& objs) { Instance().BaseSendMsg(type, objs); }

private:
    // Text goes in as std::string: a bare character pointer would not outlive its sender's
    // buffer and could not be read as text by a handler.
    template <class Value>
    static std::any ToObj(Value&& value)
    {
        if constexpr (std::is_convertible_v<Value, const char*>)
            return std::any(std::string(value));
        else
            return std::any(std::forward<Value>(value));
    }
};

} // namespace game
