#include "game/progression/SignMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/platform/DateTimeText.h"
#include "game/progression/TaskType.h"
#include "game/refdata/EnumText.h"
#include "game/services/DeviceClock.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

static_assert(SignMgr::LAST_SIGNED_TIME == LocalSave::kLastSignedTime);

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

} // namespace

void SignMgr::Init()
{
    m_initialised = true;
    ComputeDayInterval();
    InitList();
}

void SignMgr::InitList()
{
    m_signInfoList.clear();
    m_signInfoList.reserve(RefSign::cacheMap.Size());
    for (const auto& [day, refSign] : RefSign::cacheMap)
        m_signInfoList.push_back(std::make_unique<SignInfo>(refSign));
}

void SignMgr::RefreshList()
{
    ComputeDayInterval();
    for (const auto& info : m_signInfoList)
        info->Refresh();
}

bool SignMgr::HasCanSign()
{
    RefreshList();
    for (const auto& info : m_signInfoList)
        if (info->signState == SignState::CanSign)
            return true;
    return false;
}

SignInfo* SignMgr::GetSignInfo(int day) const
{
    for (const auto& info : m_signInfoList)
        if (info->refSign->Day == day)
            return info.get();
    return nullptr;
}

void SignMgr::TrySign(int day)
{
    SignInfo* info = GetSignInfo(day);
    if (!info) {
        engine::Log::Error("signInfo is null:{0}", day);
        return;
    }
    if (info->signState != SignState::CanSign)
        return;
    // The state may date from an earlier clock reading. Were the clock set back since, the date
    // stored below would move back too and each later date could be collected again.
    ComputeDayInterval();
    info->Refresh();
    if (info->signState != SignState::CanSign) {
        engine::Log::Warning("Sign-in day {0} cannot be collected: today is not later than the last sign-in {1}", day,
                             LastSignedTime());
        return;
    }
    // The day, its date and its gold are one change: a day is never signed without its pay.
    auto change = LocalSave::BeginChange();
    SetSignDay(engine::SaturatingAdd(SignDay(), 1));
    SetLastSignedTime(TodayText());
    ComputeDayInterval();
    info->Refresh();
    m_gold.SetGold(engine::SaturatingAdd(m_gold.Gold(), info->refSign->RewardNum));
}

int SignMgr::SignDay() const
{
    return LocalSave::SignInDay();
}

void SignMgr::SetSignDay(int value)
{
    LocalSave::SetSignInDay(value);
    Send::SendMsg(SendType::TaskValueChange, TaskType::SignInDay);
    Send::SendMsg(SendType::SignDayChange, SignDay());
}

std::string SignMgr::LastSignedTime() const
{
    return LocalSave::LastSignedTime();
}

void SignMgr::SetLastSignedTime(std::string_view text)
{
    LocalSave::SetLastSignedTime(text);
}

std::string SignMgr::TodayText()
{
    return engine::DateTimeText::Format(DeviceClock().LocalNow().Date());
}

void SignMgr::ComputeDayInterval()
{
    const engine::DateTime today = DeviceClock().LocalNow().Date();
    const std::string stored = LastSignedTime();
    const engine::Result<engine::DateTime> last = engine::DateTimeText::Parse(stored);
    if (!last) {
        // An edited value, or one written in another format: the calendar is not locked for
        // good; the next day opens as on a first start.
        engine::Log::Error("LastSignedTime \"{0}\" is not a date ({1}); treated as never signed in", stored,
                           last.Error());
        m_dayInterval = 1;
        return;
    }
    // Whole days, cut toward zero like any span of time.
    m_dayInterval = static_cast<int>((today.ToEpochSeconds() - last->ToEpochSeconds()) / kSecondsPerDay);
}

engine::JsonValue SignMgr::StateJson() const
{
    engine::JsonValue sign = engine::JsonValue::MakeObject();
    sign["signDay"] = SignDay();
    sign["dayInterval"] = m_dayInterval;
    sign["lastSignedTime"] = LastSignedTime();
    engine::JsonValue days = engine::JsonValue::MakeArray();
    for (const auto& info : m_signInfoList) {
        engine::JsonValue entry = engine::JsonValue::MakeObject();
        entry["day"] = info->refSign->Day;
        entry["state"] = EnumToText(info->signState);
        days.Push(std::move(entry));
    }
    sign["days"] = std::move(days);
    return sign;
}

} // namespace game
