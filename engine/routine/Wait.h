#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "engine/core/AsyncOperation.h"

namespace engine {

// What a suspended routine waits for. `co_await` one of these inside a Routine.

// Seconds of game time (they stand still while the time scale is 0).
struct WaitForSeconds {
    double seconds;
};
// Seconds of unscaled time.
struct WaitForSecondsRealtime {
    double seconds;
};
// The next frame.
struct WaitForNextFrame {};

// The identity of a started routine, as the runner knows it; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

// The wait a routine asked for, as recorded by its promise when it suspends.
using WaitRequest = std::variant<WaitForNextFrame, WaitForSeconds, WaitForSecondsRealtime, RoutineHandle,
                                 std::shared_ptr<const AsyncOperation>>;

} // namespace detail
} // namespace engine
