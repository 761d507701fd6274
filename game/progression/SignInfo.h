#pragma once

#include <memory>

#include "game/progression/SignState.h"
#include "game/refdata/RefSign.h"

namespace game {

// One day of the sign-in calendar and its state as last computed.
class SignInfo {
public:
    // Keeps the row and computes the state at once.
    explicit SignInfo(std::shared_ptr<const RefSign> _refSign);

    // Recomputes the state from the collected count and SignMgr's day interval: days up to the
    // count are Signed, the next one is CanSign once the date has moved on, the rest SignLock.
    void Refresh();

    std::shared_ptr<const RefSign> refSign;
    SignState signState = SignState::SignLock;
};

} // namespace game
