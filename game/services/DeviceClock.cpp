#include "game/services/DeviceClock.h"

#include "engine/core/World.h"
#include "engine/platform/SystemClock.h"

namespace game {

const engine::Clock& DeviceClock()
{
    if (engine::World::Exists())
        if (const engine::Clock* clock = engine::World::Current().Services().Get<engine::Clock>())
            return *clock;
    // Never set and only read: the machine's time as it is.
    static const engine::SystemClock s_machineClock;
    return s_machineClock;
}

} // namespace game
