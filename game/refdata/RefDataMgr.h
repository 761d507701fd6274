#pragma once

#include "engine/routine/Routine.h"
#include "game/refdata/BaseRefDataMgr.h"

namespace game {

// The game's table loader: the sign-in, shop and task tables, loaded at start-up.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Nothing to prepare; start-up calls it first.
    void InitBasic() {}
    // Loads the sign-in, shop and task tables, in this order, each through CoDelegator, and
    // ends when all three are bound. Run it through CoDelegator::Coroutine.
    engine::Routine Init();

private:
    friend class Singleton<RefDataMgr>;
    RefDataMgr() = default;
};

} // namespace game
