/*
 * Drives the calendar window as a player would: it opens the window, clicks controls by their path
 * and reads the day entries back, along with the saved gold and count. Rows and saved values must
 * be in place before the sign manager computes its states, and that must happen before the window
 * opens. The entries are copies of a hidden template, kept and reused from one opening to the
 * next, so several tests open the window repeatedly with tables of different length. Others cover
 * the wide last day and the close button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SignDayLook.h"
#include "game/ui/SignWindow.h"
#include "tests/game/ProgressionWindowFixture.h"

namespace window_test {
namespace {

using game::LocalSave;
using game::SignState;
using game::SignWindow;
using testing_support::PrintTo;

// The index counts from zero, as in signProxyList: day 3 has index 2 and lies at
// "SignWindow/panelDay/#3/".
std::string DayPath(int index, const char* control)
{
    // #0 is the hidden day template; the days follow it.
    return "SignWindow/panelDay/#" + std::to_string(index + 1) + "/" + control;
}

bool Shown(const engine::Ref<engine::GameObject>& go)
{
    return go && go->ActiveSelf();
}

// The shown days, one letter each by the control they show: C collect, S collected, L locked;
// '?' when not exactly one of the three is shown or the look disagrees with the control.
std::string Days()
{
    std::string letters;
    for (const auto& view : SignWindow::Instance()->signProxyList) {
        // Entries left over from a longer table are hidden and give no letter, so the length of
        // the result is the number of days on show.
        if (!Shown(view->signGo))
            continue;
        const bool canGet = view->btnCanGet->GetGameObject().ActiveSelf();
        const bool got = view->imgGet->GetGameObject().ActiveSelf();
        const bool locked = view->btnLock->GetGameObject().ActiveSelf();
        const auto* look = view->signGo->GetComponent<game::SignDayLook>();
        char letter = '?';
        // The three flags add up as 0 or 1 each, so the sum is 1 exactly when a single control is
        // active. The look keeps its own state, and if that differs from the control's the '?'
        // stays and the comparison fails visibly.
        if (canGet + got + locked == 1 && look) {
            const SignState state = canGet ? SignState::CanSign : got ? SignState::Signed : SignState::SignLock;
            if (look->ShownState() == state)
                letter = canGet ? 'C' : got ? 'S' : 'L';
        }
        letters += letter;
    }
    return letters;
}

// Seven days paying 10 .. 70; `signDay` collected, the last `daysAgo` days ago (-1: never).
struct DayCase {
    const char* name;
    int signDay;
    int daysAgo;
    const char* days;
};

class SignDays : public ProgressionWindowFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(SignDays, EachDayShowsTheControlOfItsStateItsNumberAndItsReward)
{
    const DayCase& c = GetParam();
    AddDays(7);
    // Must come before StartManagers, which computes the states that the window shows.
    SetSignedDays(c.signDay, c.daysAgo);
    StartManagers();
    Windows().OpenWindow<SignWindow>();
    EXPECT_EQ(Days(), c.days);
    const auto& views = SignWindow::Instance()->signProxyList;
    // An assertion that stops the test, because entry i is taken for day i + 1 below: entry 2 must
    // read "Day 3" and "30".
    ASSERT_EQ(views.size(), 7u);
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->txtDay->GetText(), "Day " + std::to_string(i + 1));
        EXPECT_EQ(views[i]->txtReward->GetText(), std::to_string((i + 1) * 10));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SignDays,
                         ::testing::Values(DayCase{"FirstStart", 0, -1, "CLLLLLL"},
                                           DayCase{"TwoCollectedNewDay", 2, 1, "SSCLLLL"},
                                           DayCase{"TwoCollectedToday", 2, 0, "SSLLLLL"},
                                           DayCase{"AllCollected", 7, 1, "SSSSSSS"}),
                         testing_support::CaseName<DayCase>);

// Collecting day 3 with the main menu under the calendar or without it.
struct CollectCase {
    const char* name;
    // The outcome must be the same either way, so the menu underneath neither takes the click nor
    // changes the calendar.
    bool overTheMainMenu;
};

class SignCollect : public ProgressionWindowFixture, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(SignCollect, PaysOnceAndLeavesTheNextDayLockedUntilTomorrow)
{
    AddDays(7);
    SetSignedDays(2, 1);
    LocalSave::SetGold(500);
    StartManagers();
    if (GetParam().overTheMainMenu)
        Flow().SwitchState(game::GameState::Main);
    Windows().OpenWindow<SignWindow>();

    // Index 2 is day 3, which pays 30: 500 becomes 530 and the count goes from 2 to 3. The open
    // window must show the change at once, without being opened again.
    ASSERT_TRUE(ClickPath(DayPath(2, "btnCanGet")));
    EXPECT_EQ(LocalSave::Gold(), 530);
    EXPECT_EQ(LocalSave::SignInDay(), 3);
    EXPECT_EQ(Days(), "SSSLLLL");
    // Two more frames must not bring back an older look of the days.
    Tick(2);
    EXPECT_EQ(Days(), "SSSLLLL");
    EXPECT_FALSE(ClickPath(DayPath(2, "btnCanGet"))) << "a collected day offers nothing to collect";
    EXPECT_FALSE(ClickPath(DayPath(3, "btnCanGet"))) << "one day a calendar day";
    // Even a call that reaches the hidden button pays nothing twice.
    SignWindow::Instance()->signProxyList[2]->OnGetClick();
    SignWindow::Instance()->signProxyList[3]->OnGetClick();
    EXPECT_EQ(LocalSave::Gold(), 530);
    EXPECT_EQ(LocalSave::SignInDay(), 3);

    // Tomorrow the window, opened again, offers day 4.
    Windows().CloseWindow<SignWindow>();
    SetToday(kToday.AddDays(1));
    // The new date alone opens nothing; the manager has to compute the states again before the
    // window lays them out.
    game::SignMgr::Instance().RefreshList();
    Windows().OpenWindow<SignWindow>();
    EXPECT_EQ(Days(), "SSSCLLL");
}

INSTANTIATE_TEST_SUITE_P(Cases, SignCollect,
                         ::testing::Values(CollectCase{"Alone", false}, CollectCase{"OverTheMainMenu", true}),
                         testing_support::CaseName<CollectCase>);

TEST_F(ProgressionWindowFixture, SignLockedDayClickDoesNothing)
{
    AddDays(7);
    SetSignedDays(2, 1);
    LocalSave::SetGold(0);
    StartManagers();
    Windows().OpenWindow<SignWindow>();
    // The click does land, on the lock button of day 5, and still changes nothing. Day 3 stays the
    // one on offer.
    EXPECT_TRUE(ClickPath(DayPath(4, "btnLock")));
    EXPECT_EQ(LocalSave::Gold(), 0);
    EXPECT_EQ(LocalSave::SignInDay(), 2);
    EXPECT_EQ(Days(), "SSCLLLL");
}

// Opens the calendar once per entry of `dayCounts`, with that many rows in the table.
struct SignReuseCase {
    const char* name;
    std::vector<int> dayCounts;
    // Copies are kept, never removed: after seven days there are 7 + 1 = 8 children, and an
    // opening with five days leaves all 8.
    std::vector<int> childrenAfter;  // children of "panelDay", the template included
    std::vector<int> shownAfter;
};

// Opens the calendar afresh with a table of `count` days.
class SignListFixture : public ProgressionWindowFixture {
protected:
    // The order matters: Init takes in the new rows, and the window then builds its entries from
    // the manager's list. Opening before Init would show the previous table.
    static void OpenWithDays(int count)
    {
        ClearTables();
        AddDays(count);
        game::SignMgr::Instance().Init();
        Windows().OpenWindow<SignWindow>();
    }
};

class SignEntries : public SignListFixture, public ::testing::WithParamInterface<SignReuseCase> {};

TEST_P(SignEntries, AreCopiesOfTheHiddenTemplateReusedAcrossOpenings)
{
    const SignReuseCase& c = GetParam();
    // Holds the objects from earlier openings just to compare their addresses, which shows that an
    // entry is reused and not made anew.
    std::vector<const engine::GameObject*> seen;
    for (std::size_t open = 0; open < c.dayCounts.size(); ++open) {
        SCOPED_TRACE("opening " + std::to_string(open + 1));
        OpenWithDays(c.dayCounts[open]);
        engine::Transform& parent = SignWindow::Instance()->transListParent->GetTransform();
        ASSERT_EQ(parent.ChildCount(), c.childrenAfter[open]);
        EXPECT_FALSE(parent.GetChild(0)->GetGameObject().ActiveSelf()) << "the template stays hidden";
        int shown = 0;
        const auto& views = SignWindow::Instance()->signProxyList;
        for (std::size_t i = 0; i < views.size(); ++i) {
            shown += Shown(views[i]->signGo);
            // A hidden entry must also let go of its day, so that nothing can still act on a row
            // from the longer table.
            EXPECT_EQ(views[i]->signInfo != nullptr, Shown(views[i]->signGo)) << "entry " << i;
            // The first opening records the entries and later ones must find the same object at
            // the same index, even after it was hidden in between.
            if (i < seen.size()) {
                EXPECT_EQ(views[i]->signGo.Get(), seen[i]) << "entry " << i;
            } else {
                seen.push_back(views[i]->signGo.Get());
            }
        }
        EXPECT_EQ(shown, c.shownAfter[open]);
        Windows().CloseWindow<SignWindow>();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SignEntries,
                         ::testing::Values(SignReuseCase{"SevenDays", {7}, {8}, {7}},
                                           SignReuseCase{"SecondOpeningAddsNothing", {7, 7}, {8, 8}, {7, 7}},
                                           SignReuseCase{"ShorterTableHidesTheRest", {7, 5, 7}, {8, 8, 8}, {7, 5, 7}},
                                           SignReuseCase{"EmptyTable", {0}, {1}, {0}}),
                         testing_support::CaseName<SignReuseCase>);

// The days laid out at each opening, with that many rows in the table: the index of the one
// wide day (a lone last day spans its row and shows its prize), -1 for none.
struct SignSpanCase {
    const char* name;
    std::vector<int> dayCounts;
    std::vector<int> wideDay;
};

class SignSpans : public SignListFixture, public ::testing::WithParamInterface<SignSpanCase> {};

TEST_P(SignSpans, OnlyALoneLastDaySpansItsRowAndShowsItsPrize)
{
    const SignSpanCase& c = GetParam();
    for (std::size_t open = 0; open < c.dayCounts.size(); ++open) {
        SCOPED_TRACE("opening " + std::to_string(open + 1));
        OpenWithDays(c.dayCounts[open]);
        // The template's width is the measure of a normal cell; a day counts as wide when it
        // exceeds that.
        const float cell = SignWindow::Instance()->dayPrefab->GetComponent<engine::RectTransform>()->SizeDelta().x;
        const auto& views = SignWindow::Instance()->signProxyList;
        for (int i = 0; i < c.dayCounts[open]; ++i) {
            const engine::GameObject& day = *views[i]->signGo;
            // With -1 no index matches, so every day must have the normal width and a hidden
            // prize.
            const bool wide = i == c.wideDay[open];
            const float width = day.GetComponent<engine::RectTransform>()->SizeDelta().x;
            EXPECT_EQ(width > cell, wide) << "day " << i + 1 << " is " << width << " wide";
            const auto* prize = day.GetTransform().Find("imgPrize");
            ASSERT_NE(prize, nullptr);
            EXPECT_EQ(prize->GetGameObject().ActiveSelf(), wide) << "day " << i + 1;
        }
        Windows().CloseWindow<SignWindow>();
    }
}

// The cases fit rows of three: 7 is 3 + 3 + 1 and 10 is 3 + 3 + 3 + 1, so each leaves one day
// alone at the end, at index 6 and 9. Tables of 6 and 8 do not. When 7 grows to 8, the entry at
// index 6 has to shrink back.
INSTANTIATE_TEST_SUITE_P(Cases, SignSpans,
                         ::testing::Values(SignSpanCase{"AWeek", {7}, {6}}, SignSpanCase{"FullRows", {6}, {-1}},
                                           // A reused entry loses its width and its prize again.
                                           SignSpanCase{"TableGrows", {7, 8, 10}, {6, -1, 9}}),
                         testing_support::CaseName<SignSpanCase>);

TEST_F(ProgressionWindowFixture, SignOpenedSeveralTimesKeepsOneCloseListener)
{
    AddDays(7);
    StartManagers();
    for (int i = 0; i < 5; ++i) {
        Windows().OpenWindow<SignWindow>();
        Windows().CloseWindow<SignWindow>();
    }
    Windows().OpenWindow<SignWindow>();
    // Six openings have passed by now. A listener added at each of them would give six, and one
    // click would close the window six times over.
    EXPECT_EQ(SignWindow::Instance()->btnClose->OnClick().ListenerCount(), 1u);
    EXPECT_TRUE(ClickPath("SignWindow/btnClose"));
    EXPECT_FALSE(SignWindow::Instance()->hasOpen);
}

} // namespace
} // namespace window_test
