#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "game/services/Objs.h"

namespace game {

// Element `index` of a message payload as a T. A payload that is too short or holds another type
// is a sender's fault: it gives an error line naming the handler and nothing, so the handler
// returns instead of throwing through the bus.
template <class T>
std::optional<T> PayloadArg(const Objs& objs, std::size_t index, std::string_view handler)
{
    if (index < objs.size())
        if (const T* value = std::any_cast<T>(&objs[index]))
            return *value;
    engine::Log::Error("{0}: payload element {1} is missing or of another type", handler, index);
    return std::nullopt;
}

} // namespace game
