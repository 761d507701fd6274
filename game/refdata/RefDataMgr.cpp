#include "game/refdata/RefDataMgr.h"

#include <array>

#include "engine/core/Log.h"
#include "game/core/CoDelegator.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace game {

engine::Routine RefDataMgr::Init()
{
    engine::Log::Info("RefDataMgr Init Start!!!");
    // Started one after the other, so the tables fill and report in this order.
    std::array<engine::Routine, 3> loads{
        Co_LoadGeneric<std::int32_t, RefSign>(&RefSign::cacheMap),
        Co_LoadGeneric<std::int32_t, RefShop>(&RefShop::cacheMap),
        Co_LoadGeneric<std::int32_t, RefTask>(&RefTask::cacheMap),
    };
    for (engine::Routine& load : loads)
        co_await CoDelegator::Coroutine(load);
    engine::Log::Info("RefDataMgr Init End!!!");
}

} // namespace game
