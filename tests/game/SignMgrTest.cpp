/*
 * Checks a sign-in calendar that opens one day per calendar date: which day may be collected, what
 * collecting writes and posts, and where its gold goes. A test first sets the rows, the clock and
 * the saved count and date, then calls StartManagers, because the day states are computed from
 * those values at start and kept. A later change of clock shows up after RefreshList or Relaunch,
 * or when TrySign finds the date has gone back. TrySign pays through the gold access, while the
 * saved count feeds the tasks, which in turn unlock shop items. The closing test reads the same
 * managers through FillProgressionState.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "game/progression/ProgressionState.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/SignMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/services/LocalSave.h"
#include "tests/game/ProgressionWorld.h"

namespace game {
namespace {

using testing_progression::ProgressionWorld;
using Lines = std::vector<std::string>;

// The half past eight matters: stored sign-ins carry midnight, so a collection at this moment is
// saved as "2027-03-05 00:00:00" and intervals count dates, not hours.
const engine::DateTime kMarch5{2027, 3, 5, 8, 30, 0};

// The calendar's states as one letter a day: S Signed, C CanSign, L SignLock.
std::string Letters()
{
    std::string letters;
    for (const auto& info : SignMgr::Instance().SignInfoList())
        letters += info->signState == SignState::Signed ? 'S' : info->signState == SignState::CanSign ? 'C' : 'L';
    return letters;
}

// Drops the time of day before formatting, so a seeded last sign-in is a plain date like the one a
// collection stores.
std::string DateText(const engine::DateTime& local)
{
    return engine::DateTimeText::Format(local.Date());
}

// Seven days, the count collected, and the last sign-in that many days before 5 March.
struct DayStateCase {
    const char* label;
    // Saved before the managers start; it may exceed the seven rows, and then all of them must
    // read as Signed.
    int signDay;
    // Subtracted from 5 March, so a negative value lies in the future: -1 stores 6 March, as if
    // the clock had been set back since.
    std::optional<int> daysSinceLastSign;  // none: never signed in
    // Expected days from the last sign-in to today. Without a last sign-in it is 1, as though that
    // had been yesterday, which is what opens day 1 on a first start.
    int dayInterval;
    const char* letters;
};

void PrintTo(const DayStateCase& c, std::ostream* os)
{
    *os << c.label;
}

class SignDayStates : public ProgressionWorld, public ::testing::WithParamInterface<DayStateCase> {};

// Days up to the count are Signed; the one after it is CanSign if the interval is at least 1; the
// rest stay locked. With a count of 2 and a last sign-in on 3 March, the interval is 2 and the
// result is SSCLLLL. With an interval of 0 or -1, day 3 stays locked too.
TEST_P(SignDayStates, OnlyTheDayAfterTheCollectedOnesOpensAndOnlyOnALaterDate)
{
    const DayStateCase& c = GetParam();
    AddWeek();
    SetToday(kMarch5);
    LocalSave::SetSignInDay(c.signDay);
    // Leaving the key unset is how a case says never signed in.
    if (c.daysSinceLastSign)
        LocalSave::SetLastSignedTime(DateText(kMarch5.AddDays(-*c.daysSinceLastSign)));
    StartManagers();
    EXPECT_EQ(SignMgr::Instance().DayInterval(), c.dayInterval);
    EXPECT_EQ(Letters(), c.letters);
    // A positive interval alone is not enough: with seven days collected no C is left, so
    // HasCanSign must be false.
    EXPECT_EQ(SignMgr::Instance().HasCanSign(), std::string(c.letters).find('C') != std::string::npos);
}

// A long absence neither skips days nor opens several: after ten days away day 3 is still the
// single one on offer.
INSTANTIATE_TEST_SUITE_P(Cases, SignDayStates,
                         ::testing::Values(DayStateCase{"FirstStart", 0, {}, 1, "CLLLLLL"},
                                           DayStateCase{"ClockBehindLastSignIn", 2, -1, -1, "SSLLLLL"},
                                           DayStateCase{"SignedToday", 2, 0, 0, "SSLLLLL"},
                                           DayStateCase{"SignedYesterday", 2, 1, 1, "SSCLLLL"},
                                           DayStateCase{"TwoDaysAway", 2, 2, 2, "SSCLLLL"},
                                           DayStateCase{"TenDaysAwaySkipNothing", 2, 10, 10, "SSCLLLL"},
                                           DayStateCase{"FullCalendar", 7, 1, 1, "SSSSSSS"},
                                           DayStateCase{"CountBeyondTheTable", 9, 3, 3, "SSSSSSS"}),
                         [](const auto& p) { return std::string(p.param.label); });

class SignMgrTest : public ProgressionWorld {};

TEST_F(SignMgrTest, CollectingPaysTheDaysGoldOnce)
{
    AddWeek();
    SetToday(kMarch5);
    LocalSave::SetGold(5);
    StartManagers();
    SignMgr& sign = SignMgr::Instance();
    // Day 1 pays 10 on top of the 5 held, hence 15 below. The interval drops to 0 at once, which
    // keeps day 2 locked.
    sign.TrySign(1);
    EXPECT_EQ(Letters(), "SLLLLLL");
    EXPECT_EQ(Store().GetInt("SignInDay", -1), 1);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2027-03-05 00:00:00");
    EXPECT_EQ(LocalSave::Gold(), 15);
    EXPECT_EQ(sign.DayInterval(), 0);
    EXPECT_EQ(m_messages.lines, (Lines{"TaskValueChange SignInDay", "SignDayChange 1", "GoldChange 15"}));

    // Again on the same date: neither the same day nor the next is collected.
    m_messages.Clear();
    // Day 1 is already Signed and day 2 is locked, so both calls are refused quietly, without a
    // write, a post or a log line.
    engine::LogCapture capture;
    sign.TrySign(1);
    sign.TrySign(2);
    EXPECT_EQ(LocalSave::Gold(), 15);
    EXPECT_EQ(Store().GetInt("SignInDay", -1), 1);
    EXPECT_TRUE(m_messages.lines.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SignMgrTest, TheNextDateOpensTheNextDay)
{
    AddWeek();
    SetToday({2027, 3, 1, 23, 59, 0});
    StartManagers();
    SignMgr::Instance().TrySign(1);
    SetToday({2027, 3, 2, 0, 1, 0});  // two minutes later, after midnight
    // Computes again from the saved count and date. The dates differ although two minutes passed,
    // so the interval is 1 and day 2 opens.
    Relaunch();
    EXPECT_EQ(SignMgr::Instance().DayInterval(), 1);
    EXPECT_EQ(Letters(), "SCLLLLL");
    SignMgr::Instance().TrySign(2);
    EXPECT_EQ(LocalSave::Gold(), 10 + 20);
}

TEST_F(SignMgrTest, ADayOpenedByMidnightWaitsForTheNextComputation)
{
    AddWeek();
    SetToday({2027, 3, 1, 23, 59, 0});
    StartManagers();
    SignMgr::Instance().TrySign(1);
    SetToday({2027, 3, 2, 0, 1, 0});
    EXPECT_EQ(Letters(), "SLLLLLL");
    // TrySign goes by the state computed on 1 March, where day 2 is locked, so it is refused
    // although the date would now allow it.
    SignMgr::Instance().TrySign(2);
    EXPECT_EQ(LocalSave::Gold(), 10);
    SignMgr::Instance().RefreshList();
    EXPECT_EQ(Letters(), "SCLLLLL");
}

TEST_F(SignMgrTest, ADayNoRowHasIsAnErrorLine)
{
    AddWeek();
    StartManagers();
    engine::LogCapture capture;
    // The week ends at day 7, so no row is found. The attempt is logged with its number and the
    // count is not saved, nor had the start saved one.
    SignMgr::Instance().TrySign(9);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "signInfo is null:9"));
    EXPECT_EQ(Letters(), "CLLLLLL");
    EXPECT_FALSE(LocalSave::HasKey("SignInDay"));
}

TEST_F(SignMgrTest, AnEmptyTableOrAGapMeansNothingToCollect)
{
    StartManagers();
    EXPECT_TRUE(SignMgr::Instance().SignInfoList().empty());
    EXPECT_FALSE(SignMgr::Instance().HasCanSign());

    AddSign(1, 10);
    AddSign(2, 10);
    AddSign(4, 10);
    // The next day would be 3, which has no row. Day 4 must not take its place, so the calendar
    // reads SSL and offers nothing.
    LocalSave::SetSignInDay(2);
    Relaunch();
    EXPECT_EQ(Letters(), "SSL");
    EXPECT_FALSE(SignMgr::Instance().HasCanSign());
}

// A stored date that does not read back (edited, or written in a regional format) neither
// crashes nor locks the calendar: it counts as never signed in, and the next sign-in stores a
// date that reads back.
class UnreadableLastSignedTime : public ProgressionWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableLastSignedTime, CountsAsNeverSignedIn)
{
    AddWeek();
    SetToday(kMarch5);
    LocalSave::SetSignInDay(2);
    LocalSave::SetLastSignedTime(GetParam());
    // The capture has to exist before the start, since that is when the stored date is read and
    // the error logged.
    engine::LogCapture capture;
    StartManagers();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "LastSignedTime"));
    // Only the date is given up: the count of 2 is kept and the interval falls back to 1, so day 3
    // opens.
    EXPECT_EQ(SignMgr::Instance().DayInterval(), 1);
    EXPECT_EQ(Letters(), "SSCLLLL");

    SignMgr::Instance().TrySign(3);
    EXPECT_EQ(LocalSave::Gold(), 30);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2027-03-05 00:00:00");
    capture.Clear();
    // Reads back the date that collecting day 3 has just stored. No error is logged now, and the
    // interval of 0 keeps day 4 locked.
    Relaunch();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Letters(), "SSSLLLL");
}

// A day that does not exist, such as 30 February, and a date without its time are refused like
// plain junk.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableLastSignedTime,
                         ::testing::Values("", "garbage", "03/04/2027 00:00:00", "2027-02-30 00:00:00",
                                           "2027年3月4日 0:00:00", "2027-03-04"));

// With the clock set back after the calendar was computed, the day still showing CanSign must
// not be collected: the last sign-in would move back and every date up to the old one could be
// collected again.
TEST_F(SignMgrTest, AClockSetBackDoesNotLetADayBeCollectedTwice)
{
    AddWeek();
    SetToday(kMarch5);
    StartManagers();
    SignMgr& sign = SignMgr::Instance();
    sign.TrySign(1);  // 5 March
    SetToday(kMarch5.AddDays(1));
    Relaunch();
    ASSERT_EQ(Letters(), "SCLLLLL");

    engine::LogCapture capture;
    // The clock now says 2 March while the computed list still shows day 2 as CanSign.
    SetToday(kMarch5.AddDays(-3));
    // Here the state alone would allow the collection, so TrySign must also compare today with the
    // saved 5 March. It refuses with a warning and computes the list again, which locks day 2.
    sign.TrySign(2);
    EXPECT_EQ(LocalSave::Gold(), 10);
    EXPECT_EQ(Store().GetString("LastSignedTime", ""), "2027-03-05 00:00:00");
    EXPECT_EQ(Letters(), "SLLLLLL");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not later than the last sign-in"));

    // Walking the clock forward one day at a time from there pays nothing until 6 March.
    for (int back = 2; back >= 0; --back) {
        // Gives 3, 4 and 5 March in turn; none is later than the saved 5 March, so the interval
        // stays at 0 or below.
        SetToday(kMarch5.AddDays(-back));
        sign.RefreshList();
        sign.TrySign(2);
    }
    EXPECT_EQ(LocalSave::Gold(), 10);
    SetToday(kMarch5.AddDays(1));
    // On 6 March the interval is 1 and day 2 pays 20 on top of 10. Day 3 is then refused because
    // the date has been used.
    sign.RefreshList();
    sign.TrySign(2);
    sign.TrySign(3);
    EXPECT_EQ(LocalSave::Gold(), 30);
    EXPECT_EQ(Store().GetInt("SignInDay", -1), 2);
}

// Setting the count posts TaskValueChange, and every post that causes (a task completing, its
// shop item unlocking) ends before SignDayChange; the day is paid only after both.
TEST_F(SignMgrTest, SigningTheThirdDayCompletesTheTaskBeforeSignDayChange)
{
    LoadContentTables();
    SetToday(kMarch5);
    LocalSave::SetSignInDay(2);
    LocalSave::SetLastSignedTime("2027-03-04 00:00:00");
    LocalSave::SetGold(100);
    StartManagers();
    ASSERT_EQ(Letters(), "SSCLLLL");
    m_messages.Clear();
    std::optional<SignState> dayThreeWhenCounted;
    std::optional<int> goldWhenCounted;
    // Samples the state and the gold while SignDayChange is being delivered; after TrySign
    // returns, the order could no longer be seen.
    m_messages.onLine = [&](const std::string& line) {
        if (line.starts_with("SignDayChange")) {
            dayThreeWhenCounted = SignMgr::Instance().GetSignInfo(3)->signState;
            goldWhenCounted = LocalSave::Gold();
        }
    };

    SignMgr::Instance().TrySign(3);
    EXPECT_EQ(m_messages.lines, (Lines{"TaskValueChange SignInDay", "TaskComplete 1", "UnLockItemSuccess CanUse",
                                       "SignDayChange 3", "GoldChange 140"}));
    // A listener to SignDayChange still sees the day as CanSign and the old gold of 100; the 40
    // for day 3 arrives afterwards.
    EXPECT_EQ(dayThreeWhenCounted, SignState::CanSign);
    EXPECT_EQ(goldWhenCounted, 100);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(7)->itemState, ShopItemState::CanUse);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(2));
}

TEST_F(SignMgrTest, SettingTheCountDirectlyPostsInTheSameOrder)
{
    AddTask(1, TaskType::SignInDay, 3);
    AddShop(7, UnLockType::Task, 1);
    StartManagers();
    m_messages.Clear();
    // No calendar rows exist here: setting the count needs none and pays nothing, so the posts end
    // with SignDayChange and no GoldChange follows.
    SignMgr::Instance().SetSignDay(3);
    EXPECT_EQ(m_messages.lines,
              (Lines{"TaskValueChange SignInDay", "TaskComplete 1", "UnLockItemSuccess CanUse", "SignDayChange 3"}));
    EXPECT_EQ(SignMgr::Instance().SignDay(), 3);
}

TEST_F(SignMgrTest, TheRewardIsPaidThroughTheGoldSeam)
{
    AddWeek();
    int heldElsewhere = 7;
    Lines writes;
    // The reward must come as one write of the new total, 7 + 10 = 17, not as an amount to add,
    // and the saved Gold key must stay untouched.
    SignMgr::Instance().SetGoldAccess({[&] { return heldElsewhere; }, [&](int g) {
                                           heldElsewhere = g;
                                           writes.push_back(std::to_string(g));
                                       }});
    StartManagers();
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(heldElsewhere, 17);
    EXPECT_EQ(writes, Lines{"17"});
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
}

TEST_F(SignMgrTest, StateReportsTheCalendarAsLastComputed)
{
    AddSign(1, 20);
    AddSign(2, 30);
    SetToday(kMarch5);
    StartManagers();
    // With no sign-in saved, the report gives the day before today as the last one, which agrees
    // with the interval of 1.
    EXPECT_EQ(SignMgr::Instance().StateJson().Dump(),
              R"({"signDay":0,"dayInterval":1,"lastSignedTime":"2027-03-04 00:00:00",)"
              R"("days":[{"day":1,"state":"CanSign"},{"day":2,"state":"SignLock"}]})");
}

TEST_F(SignMgrTest, OurCalendarPaysItsWeek)
{
    LoadContentTables();
    engine::DateTime today = kMarch5;
    SetToday(today);
    StartManagers();
    for (int day = 1; day <= 7; ++day) {
        SignMgr::Instance().TrySign(day);
        today = today.AddDays(1);
        SetToday(today);
        // Each date needs a fresh computation before its day can be collected. The last pass
        // relaunches on 12 March, when no day is left to open.
        Relaunch();
    }
    EXPECT_EQ(Letters(), "SSSSSSS");
    EXPECT_EQ(LocalSave::Gold(), 20 + 30 + 40 + 60 + 80 + 100 + 150);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(2));
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(8)->itemState, ShopItemState::CanUse);
}

} // namespace
} // namespace game

namespace game {
namespace {

class ProgressionStateTest : public testing_progression::ProgressionWorld {};

TEST_F(ProgressionStateTest, FillsTheThreeKeysOnceStartedAndLeavesTheOthers)
{
    LoadContentTables();
    SetToday(kMarch5);
    StartManagers();
    engine::JsonValue state = engine::JsonValue::MakeObject();
    // A value put in beforehand, to show that filling tasks, shop and sign does not replace what
    // the caller already holds.
    state["gold"] = 3;
    FillProgressionState(state);
    EXPECT_EQ(state["gold"].AsInt(), 3);
    ASSERT_TRUE(state["tasks"].IsArray());
    EXPECT_EQ(state["tasks"].Size(), 6u);
    EXPECT_EQ(state["tasks"].AsArray()[0].Dump(),
              R"({"id":1,"type":"SignInDay","state":"Doing","value":0,"condition":3})");
    EXPECT_EQ((*state["shop"].Find("items")).Size(), 12u);
    EXPECT_EQ(state["shop"].Find("inUse")->AsInt(), 0);
    EXPECT_EQ(state["sign"].Find("days")->AsArray()[0].Dump(), R"({"day":1,"state":"CanSign"})");
    EXPECT_EQ(state["sign"].Find("lastSignedTime")->AsString(), "2027-03-04 00:00:00");
}

} // namespace
} // namespace game
