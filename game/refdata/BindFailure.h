#pragma once

#include <string>

namespace game {

// Why a table row could not be bound to a record: the kind of failure, what went wrong, and
// where (the row class and the step of the binding).
struct BindFailure {
    std::string kind;
    std::string message;
    std::string where;
};

} // namespace game
