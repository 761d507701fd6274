#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"
#include "game/core/Singleton.h"
#include "game/progression/GoldAccess.h"
#include "game/progression/SignInfo.h"

namespace game {

// The daily sign-in calendar: one SignInfo per row of the sign-in table, collected in order and
// at most one a calendar day. Collecting a day pays its gold and counts one more signed day,
// which is also the progress counter of the SignInDay tasks.
class SignMgr : public Singleton<SignMgr> {
public:
    static constexpr std::string_view LAST_SIGNED_TIME = "LastSignedTime";

    // Computes the day interval, then builds the list.
    void Init();
    // Nothing to undo: the calendar listens to nothing.
    void Clear() {}
    // Rebuilds the list from the sign-in table, in its order.
    void InitList();
    // Recomputes the day interval and every day's state.
    void RefreshList();
    // RefreshList, then whether any day can be collected.
    bool HasCanSign();
    // The first day with that number, or nullptr.
    SignInfo* GetSignInfo(int day) const;
    // Collects `day` if it can be collected now: counts it (TaskValueChange, then SignDayChange),
    // stores today as the last sign-in, marks it Signed and pays its RewardNum in gold.
    void TrySign(int day);

    // Days collected so far ("SignInDay").
    int SignDay() const;
    // Stores the count, posts TaskValueChange [SignInDay] and, after everything that caused,
    // SignDayChange with the stored count.
    void SetSignDay(int value);
    // The local date of the last sign-in as text; absent: yesterday at 00:00:00.
    std::string LastSignedTime() const;
    void SetLastSignedTime(std::string_view text);

    // Calendar days from the last sign-in to today, as last computed.
    int DayInterval() const { return m_dayInterval; }

    const std::vector<std::unique_ptr<SignInfo>>& SignInfoList() const { return m_signInfoList; }

    // Where the reward is paid; see GoldAccess.
    void SetGoldAccess(GoldAccess access) { m_gold = std::move(access); }

    // Whether start-up has run Init; before it the state report has no calendar to show.
    bool Initialised() const { return m_initialised; }
    // The calendar for the state report: {signDay, dayInterval, lastSignedTime, days: [{day,
    // state}]}, state by name. Reports what was last computed; computes nothing.
    engine::JsonValue StateJson() const;

private:
    friend class Singleton<SignMgr>;
    SignMgr() = default;

    // Today's local date at 00:00:00, as stored.
    static std::string TodayText();
    void ComputeDayInterval();

    std::vector<std::unique_ptr<SignInfo>> m_signInfoList;
    int m_dayInterval = 0;
    GoldAccess m_gold;
    bool m_initialised = false;
};

} // namespace game
