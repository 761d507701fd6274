#pragma once

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// The failure rule at module boundaries: write an error line and hand back a neutral value, so
// the caller carries on.   return FailWith(0, "No row {0} in {1}", key, table);
template <class T, class... Args>
[[nodiscard]] T FailWith(T neutral, fmt::format_string<Args...> format, Args&&... args)
{
    Log::Error(format, std::forward<Args>(args)...);
    return neutral;
}

} // namespace engine
