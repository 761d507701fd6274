/*
 * Turns the device clock's readings into whole UTC timestamps and a local date text, and listens
 * for TimeUpdate messages. A timestamp goes from instant to microseconds and then through one
 * integer rounding, so no floating point takes part. Init and Clear bind the same method of the
 * same object, which ties the registration to its removal.
 */
#include "game/services/TimeMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "game/services/Send.h"
#include "game/services/DeviceClock.h"

namespace game {
namespace {

// `count` / `unit` rounded to the nearest integer, a half to the even one; exact for any sign.
std::int64_t RoundHalfEven(std::int64_t count, std::int64_t unit)
{
    std::int64_t quotient = count / unit;
    std::int64_t remainder = count % unit;
    // Division cuts toward zero; this makes it a floor with a remainder in [0, unit). For -1500 /
    // 1000, -1 and -500 become -2 and 500, a tie that stays at the even -2.
    if (remainder < 0) {
        --quotient;
        remainder += unit;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > unit || (twice == unit && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

std::int64_t TimeMgr::GetTimeStamp(bool bflag)
{
    return TimeStampOf(DeviceClock().UtcNow(), bflag);
}

std::int64_t TimeMgr::TimeStampOf(engine::Instant instant, bool bflag)
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch()).count();
    return RoundHalfEven(micros, bflag ? 1'000'000 : 1'000);
}

std::string TimeMgr::GetTimeDesc()
{
    return engine::DateTimeText::Format(DeviceClock().LocalNow());
}

void TimeMgr::Init()
{
    Send::RegisterMsg(SendType::TimeUpdate, BroadcastCallBack::Bind<&TimeMgr::OnTimeUpdate>(this));
}

void TimeMgr::Clear()
{
    Send::UnregisterMsg(SendType::TimeUpdate, BroadcastCallBack::Bind<&TimeMgr::OnTimeUpdate>(this));
}

void TimeMgr::OnTimeUpdate(const Objs& objs)
{
    if (objs.empty())
        engine::Log::Error("TimeMgr.OnTimeUpdate: the TimeUpdate message came without a value");
}

} // namespace game
