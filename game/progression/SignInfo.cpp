/*
 * Places one calendar day relative to SignMgr's collected count, so that count and the day
 * interval must be current before Refresh runs.
 */
#include "game/progression/SignInfo.h"

#include <utility>

#include "engine/core/SaturatingAdd.h"
#include "game/progression/SignMgr.h"

namespace game {

SignInfo::SignInfo(std::shared_ptr<const RefSign> _refSign) : refSign(std::move(_refSign))
{
    Refresh();
}

void SignInfo::Refresh()
{
    const SignMgr& mgr = SignMgr::Instance();
    const int day = refSign->Day;
    const int signDay = mgr.SignDay();
    // With 3 days collected, day 3 is Signed, day 4 opens at an interval of 1 or more, and day 5
    // stays locked.
    if (day <= signDay)
        signState = SignState::Signed;
    else if (day == engine::SaturatingAdd(signDay, 1))
        signState = mgr.DayInterval() >= 1 ? SignState::CanSign : SignState::SignLock;
    else
        signState = SignState::SignLock;
}

} // namespace game
