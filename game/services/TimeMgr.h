#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"
#include "game/core/Singleton.h"
#include "game/services/Objs.h"

namespace game {

// The game's wall-clock readings, from the device clock of the running world.
class TimeMgr : public Singleton<TimeMgr> {
public:
    // Seconds (`bflag` true) or milliseconds (false) since 1970-01-01 00:00:00 UTC, rounded to
    // the nearest whole number, a half to the even neighbour. Independent of the time zone.
    static std::int64_t GetTimeStamp(bool bflag);
    // The current local date and time, "2027-03-01 08:30:00".
    static std::string GetTimeDesc();

    // The rounding of GetTimeStamp, for an instant given.
    static std::int64_t TimeStampOf(engine::Instant instant, bool bflag);

    // Registers OnTimeUpdate for TimeUpdate on the message bus; Clear unregisters it.
    void Init();
    void Clear();
    // The TimeUpdate handler: it expects at least one value and uses none of them. An empty
    // payload is the sender's fault and gets an error line.
    void OnTimeUpdate(const Objs& objs);

protected:
    TimeMgr() = default;
    friend class Singleton<TimeMgr>;
};

} // namespace game
