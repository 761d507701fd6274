/*
 * Drives the shop window the way a player does, by opening it, clicking objects by path and
 * closing it, then compares what it shows with the items in ShopMgr. Table rows and saved values
 * go in before StartManagers(); when a test changes the tables later, it calls ShopMgr's
 * InitList() so that the next opening sees the new list. The small helpers at the top turn the
 * shown entries into short strings, which lets one table of cases describe a whole window. Several
 * tests reopen the window, since its entry objects outlive a close and are bound again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/RefTask.h"
#include "game/ui/ShopItemLook.h"
#include "game/ui/ShopWindow.h"
#include "tests/game/ProgressionWindowFixture.h"

namespace window_test {
namespace {

using game::LocalSave;
using game::ShopItemState;
using game::ShopWindow;
using game::UnLockType;
using testing_support::PrintTo;

// Entry 0 is child "#1" of the list and entry 3 is child "#4".
std::string EntryPath(int index)
{
    // #0 is the hidden template; the entries follow it.
    return "ShopWindow/Panel/items/#" + std::to_string(index + 1);
}

engine::Transform& ListParent()
{
    return ShopWindow::Instance()->transListParent->GetTransform();
}

// The shown entries' looks, one letter each: I in use, C usable, L locked; '-' for a shown entry
// whose look disagrees with its item's state.
std::string Looks()
{
    std::string letters;
    for (const auto& view : ShopWindow::Instance()->itemProxyList) {
        // Entries left over from a longer list stay in itemProxyList but are inactive, so the
        // string has one letter for each entry shown.
        if (!view->itemGo->ActiveSelf())
            continue;
        const auto* look = view->itemGo->GetComponent<game::ShopItemLook>();
        // Compares what the look last drew with the item's present state, so a window that missed
        // a change shows up as '-' and not as an outdated letter.
        if (!look || !view->shopItemInfo || look->ShownState() != view->shopItemInfo->itemState) {
            letters += '-';
            continue;
        }
        letters += look->ShownState() == ShopItemState::InUse ? 'I' : look->ShownState() == ShopItemState::CanUse ? 'C' : 'L';
    }
    return letters;
}

// Which shown entries offer the information button: X yes, . no.
std::string InfoButtons()
{
    // Read next to Looks(), position by position: in the cases below "ICLL" goes with "..XX", as
    // only locked entries offer the button.
    std::string marks;
    for (const auto& view : ShopWindow::Instance()->itemProxyList)
        if (view->itemGo->ActiveSelf())
            marks += view->itemGo->GetTransform().Find("btnInfo")->GetGameObject().ActiveSelf() ? 'X' : '.';
    return marks;
}

bool InfoPanelOpen()
{
    return ShopWindow::Instance()->itemInfoView->IsOpen();
}

// Opens the shop once per entry of `itemCounts`, with that many items in the table.
struct ReuseCase {
    const char* name;
    // Needs as many elements as childrenAfter, because both are indexed by the number of the
    // opening.
    std::vector<int> itemCounts;
    // Entries are never removed, so the count is the longest list so far plus the template. Lists
    // of 5, 3 and 7 give 6, 6 and 8: the second opening hides two entries, and the third shows
    // them again and adds two.
    std::vector<int> childrenAfter;  // children of "Panel/items", the template included
};

class ShopEntries : public ProgressionWindowFixture, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ShopEntries, AreCopiesOfTheHiddenTemplateReusedAcrossOpenings)
{
    const ReuseCase& c = GetParam();
    StartManagers();
    // The entry objects in the order they were first met. The pointers are only compared, to tell
    // a reused entry from a newly made one.
    std::vector<const engine::GameObject*> seen;
    for (std::size_t open = 0; open < c.itemCounts.size(); ++open) {
        // The order matters: the old rows go, the new ones come in, and InitList() rebuilds the
        // item list before the window opens and reads it.
        ClearTables();
        AddFreeItems(c.itemCounts[open]);
        game::ShopMgr::Instance().InitList();
        Windows().OpenWindow<ShopWindow>();
        SCOPED_TRACE("opening " + std::to_string(open + 1));

        engine::Transform& parent = ListParent();
        // Asserted, since GetChild() below relies on these children being there.
        ASSERT_EQ(parent.ChildCount(), c.childrenAfter[open]);
        EXPECT_EQ(parent.GetChild(0)->GetGameObject().Name(), "item");
        EXPECT_FALSE(parent.GetChild(0)->GetGameObject().ActiveSelf()) << "the template stays hidden";
        const auto& items = game::ShopMgr::Instance().ItemInfoList();
        const auto& views = ShopWindow::Instance()->itemProxyList;
        for (std::size_t i = 0; i < views.size(); ++i) {
            // Entries beyond the item list are spare. They have to be hidden and hold no item, or
            // a late click could act on an item of the previous list.
            const bool bound = i < items.size();
            EXPECT_EQ(views[i]->itemGo.Get(), &parent.GetChild(static_cast<int>(i) + 1)->GetGameObject());
            EXPECT_EQ(views[i]->itemGo->ActiveSelf(), bound) << "entry " << i;
            EXPECT_EQ(views[i]->shopItemInfo, bound ? items[i].get() : nullptr) << "entry " << i;
            // Entries made in an earlier opening are the same objects now.
            if (i < seen.size()) {
                EXPECT_EQ(views[i]->itemGo.Get(), seen[i]) << "entry " << i;
            } else {
                seen.push_back(views[i]->itemGo.Get());
            }
        }
        // No two entries share a cell.
        if (views.size() >= 2) {
            EXPECT_NE(views[0]->itemGo->GetTransform().LocalPosition().x,
                      views[1]->itemGo->GetTransform().LocalPosition().x);
        }
        Windows().CloseWindow<ShopWindow>();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopEntries,
                         ::testing::Values(ReuseCase{"FiveItems", {5}, {6}},
                                           ReuseCase{"FewerItemsHideTheSpareEntries", {5, 3}, {6, 6}},
                                           ReuseCase{"MoreItemsUseTheHiddenOnesFirst", {5, 3, 7}, {6, 6, 8}},
                                           ReuseCase{"NoItems", {0}, {1}},
                                           ReuseCase{"SameListTwice", {12, 12}, {13, 13}}),
                         testing_support::CaseName<ReuseCase>);

// Items: 0 and 1 free, 2 for 100 gold, 3 for 250 gold. Item 0 unlocked and in use unless a case
// says otherwise.
struct LookCase {
    const char* name;
    int gold;
    std::vector<int> unlocked;
    std::vector<std::string> clicks;  // entry indices as "3", or the info panel's "unlock" / "ok";
                                      // "info3" opens entry 3's information panel
    const char* looks;
    const char* infoButtons;
    bool panelOpen;
    // The chosen item's id once all clicks are done; 0 also when nothing was ever chosen.
    int useItemId;
};

class ShopLooks : public ProgressionWindowFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ShopLooks, EveryEntryShowsItsItemsStateAfterEachChange)
{
    const LookCase& c = GetParam();
    AddShop(0, UnLockType::None, 0, "Free");
    AddShop(1, UnLockType::None, 0, "Free");
    AddShop(2, UnLockType::Gold, 100, "Hold {0} gold to unlock");
    AddShop(3, UnLockType::Gold, 250, "Hold {0} gold to unlock");
    LocalSave::SetGold(c.gold);
    for (int id : c.unlocked)
        LocalSave::SetUnLockItem(id, true);
    StartManagers();
    Windows().OpenWindow<ShopWindow>();
    for (const std::string& click : c.clicks) {
        // The two panel buttons are matched first, then the "info" prefix, whose rest is the entry
        // index: "info2" clicks the button of entry 2. Other text has to be a number, or std::stoi
        // throws. The click itself must succeed even where it changes nothing, as on a locked
        // entry.
        if (click == "unlock")
            EXPECT_TRUE(ClickPath("ShopWindow/InfoPanel/Button/btnUnlock"));
        else if (click == "ok")
            EXPECT_TRUE(ClickPath("ShopWindow/InfoPanel/Button/btnOK"));
        else if (click.rfind("info", 0) == 0)
            EXPECT_TRUE(ClickPath(EntryPath(std::stoi(click.substr(4))) + "/btnInfo"));
        else
            EXPECT_TRUE(ClickPath(EntryPath(std::stoi(click))));
    }
    EXPECT_EQ(Looks(), c.looks);
    EXPECT_EQ(InfoButtons(), c.infoButtons);
    EXPECT_EQ(InfoPanelOpen(), c.panelOpen);
    EXPECT_EQ(game::ShopMgr::Instance().UseItemId(), c.useItemId);
    EXPECT_EQ(LocalSave::Gold(), c.gold) << "unlocking never spends gold";
}

// Unlocking does not choose: FreeItemUnlocksAndCanBeChosen needs a further click on entry 1 before
// the choice moves. A successful unlock closes the panel, while a refused one, with 99 of 100
// gold, leaves it open. In NothingChosenYetTheFirstIsInUse no item is unlocked, yet item 0 shows
// as in use because the choice defaults to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopLooks,
    ::testing::Values(LookCase{"FirstOpen", 0, {0}, {}, "ILLL", ".XXX", false, 0},
                      LookCase{"ChoosingAnotherMovesTheInUseLook", 0, {0, 1}, {"1"}, "CILL", "..XX", false, 1},
                      LookCase{"ChoosingBackAgain", 0, {0, 1}, {"1", "0"}, "ICLL", "..XX", false, 0},
                      LookCase{"ClickOnALockedEntryChangesNothing", 0, {0}, {"2"}, "ILLL", ".XXX", false, 0},
                      LookCase{"ClickOnTheEntryInUseChangesNothing", 0, {0, 1}, {"0"}, "ICLL", "..XX", false, 0},
                      LookCase{"InfoOpensThePanel", 40, {0}, {"info2"}, "ILLL", ".XXX", true, 0},
                      LookCase{"OkClosesThePanel", 40, {0}, {"info2", "ok"}, "ILLL", ".XXX", false, 0},
                      LookCase{"GoldItemUnlocksWithEnoughGold", 100, {0}, {"info2", "unlock"}, "ILCL", ".X.X", false, 0},
                      LookCase{"GoldItemStaysLockedOneShort", 99, {0}, {"info2", "unlock"}, "ILLL", ".XXX", true, 0},
                      LookCase{"FreeItemUnlocksAndCanBeChosen", 0, {0}, {"info1", "unlock", "1"}, "CILL", "..XX", false, 1},
                      LookCase{"NothingChosenYetTheFirstIsInUse", 0, {}, {}, "ILLL", ".XXX", false, 0}),
    testing_support::CaseName<LookCase>);

TEST_F(ProgressionWindowFixture, ShopLooksColourTheEntryByState)
{
    AddFreeItems(3);
    // Gives one entry of each state: item 0 is in use by default, item 1 is unlocked and item 2
    // stays locked.
    LocalSave::SetUnLockItem(0, true);
    LocalSave::SetUnLockItem(1, true);
    StartManagers();
    Windows().OpenWindow<ShopWindow>();
    const auto& views = ShopWindow::Instance()->itemProxyList;
    ASSERT_EQ(views.size(), 3u);
    const auto* look = views[0]->itemGo->GetComponent<game::ShopItemLook>();
    ASSERT_NE(look, nullptr);
    // In the order of the entries, so that index i serves both lists.
    const engine::Color expected[] = {look->inUseColor, look->canUseColor, look->lockColor};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Color shown = views[i]->itemGo->GetComponent<engine::Image>()->GetColor();
        EXPECT_EQ(shown.r, expected[i].r) << "entry " << i;
        EXPECT_EQ(shown.g, expected[i].g) << "entry " << i;
        EXPECT_EQ(shown.b, expected[i].b) << "entry " << i;
    }
    // The three looks differ, or a player could not tell the states apart.
    EXPECT_FALSE(look->inUseColor.r == look->canUseColor.r && look->inUseColor.g == look->canUseColor.g);
    // Only red and green are compared, so two colours that differ in blue alone would count as the
    // same here.
    EXPECT_FALSE(look->lockColor.r == look->canUseColor.r && look->lockColor.g == look->canUseColor.g);
    const auto* state = views[0]->itemGo->GetTransform().Find("txtState")->GetGameObject().GetComponent<engine::Text>();
    EXPECT_EQ(state->GetText(), "IN USE");
}

struct PanelCase {
    const char* name;
    int gold;
    bool unlocked;
    const char* desc;
    const char* progress;
    // Follows the lock alone and not the gold: the button is there with 40 of 100 gold and gone
    // once the item is unlocked.
    bool unlockButton;
};

class ShopInfoPanel : public ProgressionWindowFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ShopInfoPanel, ShowsTheDescriptionProgressAndUnlockButtonOfItsItem)
{
    const PanelCase& c = GetParam();
    AddShop(0, UnLockType::None, 0, "Free");
    AddShop(2, UnLockType::Gold, 100, "Hold {0} gold to unlock");
    LocalSave::SetUnLockItem(0, true);
    LocalSave::SetUnLockItem(2, c.unlocked);
    LocalSave::SetGold(c.gold);
    StartManagers();
    Windows().OpenWindow<ShopWindow>();
    ShopWindow& shop = *ShopWindow::Instance();
    // Takes the entry's position and not the item id: position 1 is the item with id 2.
    shop.OpenInfoOf(1);
    const game::ItemInfoView& panel = *shop.itemInfoView;
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.txtDesc->GetText(), c.desc);
    EXPECT_EQ(panel.txtProgress->GetText(), c.progress);
    EXPECT_EQ(panel.btnUnLock->GetGameObject().ActiveSelf(), c.unlockButton);
}

// The description states the price and stays the same in all three cases; only the progress line
// follows the gold. It turns green at 150 of 100 whether or not the item was unlocked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopInfoPanel,
    ::testing::Values(PanelCase{"LockedShortOfGold", 40, false, "Hold 100 gold to unlock", "<color=#FF0000>40</color>/100", true},
                      PanelCase{"LockedWithEnoughGold", 150, false, "Hold 100 gold to unlock",
                                "<color=#00FF00>150</color>/100", true},
                      PanelCase{"AlreadyUnlocked", 150, true, "Hold 100 gold to unlock", "<color=#00FF00>150</color>/100",
                                false}),
    testing_support::CaseName<PanelCase>);

TEST_F(ProgressionWindowFixture, ShopOpenedTenTimesKeepsOneCloseListener)
{
    AddFreeItems(2);
    StartManagers();
    for (int i = 0; i < 10; ++i) {
        Windows().OpenWindow<ShopWindow>();
        Windows().CloseWindow<ShopWindow>();
    }
    Windows().OpenWindow<ShopWindow>();
    // A listener added at each opening and never taken off would make this 11, and one click would
    // then run the close eleven times.
    EXPECT_EQ(ShopWindow::Instance()->btnClose->OnClick().ListenerCount(), 1u);
    EXPECT_TRUE(ClickPath("ShopWindow/btnClose"));
    EXPECT_FALSE(ShopWindow::Instance()->hasOpen);
    // The template and two entries, the same as after a single opening.
    EXPECT_EQ(ListParent().ChildCount(), 3) << "entries are made once";
}

TEST_F(ProgressionWindowFixture, ShopClosedFollowsNothingAndCatchesUpAtTheNextOpen)
{
    AddFreeItems(2);
    LocalSave::SetUnLockItem(0, true);
    LocalSave::SetUnLockItem(1, true);
    StartManagers();
    Windows().OpenWindow<ShopWindow>();
    ShopWindow::Instance()->OpenInfoOf(1);
    Windows().CloseWindow<ShopWindow>();
    // Changed while the window is closed. The next opening has to read the states afresh, or
    // Looks() would not give "CI".
    game::ShopMgr::Instance().SetUseItemId(1);
    Windows().OpenWindow<ShopWindow>();
    EXPECT_EQ(Looks(), "CI");
    // A panel left open at the close belongs to that opening; it is not shown again.
    EXPECT_FALSE(InfoPanelOpen());
}

// A free entry or a panel without an item can still be called; neither may act.
TEST_F(ProgressionWindowFixture, ShopFreeEntriesAndAnEmptyPanelIgnoreClicks)
{
    AddFreeItems(3);
    // Item 2 is made usable on purpose. If its entry kept the old item after the list shrank, the
    // click below would choose it and UseItemId() would be 2.
    LocalSave::SetUnLockItem(2, true);
    StartManagers();
    Windows().OpenWindow<ShopWindow>();
    // The first opening made three entries; the table then shrinks to one item, which leaves
    // entries 1 and 2 without one.
    Windows().CloseWindow<ShopWindow>();
    ClearTables();
    AddFreeItems(1);
    game::ShopMgr::Instance().InitList();
    Windows().OpenWindow<ShopWindow>();
    ShopWindow& shop = *ShopWindow::Instance();
    ASSERT_EQ(shop.itemProxyList.size(), 3u);
    shop.itemProxyList[2]->OnClick();
    // The panel was not opened in this test, so it has no item to unlock.
    shop.itemInfoView->OnUnLockClick();
    // Entry 2 exists but is free, so asking for its information must leave the panel closed.
    shop.OpenInfoOf(2);
    EXPECT_EQ(game::ShopMgr::Instance().UseItemId(), 0);
    EXPECT_FALSE(InfoPanelOpen());
}

struct UnlockCase {
    const char* name;
    UnLockType type;
    int param;
    int gold;
    game::TaskType task;  // the task's counter, when the look waits for one
    // The target of the task row. Like task and counter, it is used only when type is Task.
    int taskCondition;
    int counter;
    // The entry's line on what unlocks the look, built from the type and its target and not from
    // the table's description, which is "Look" in each case.
    const char* what;
    // Shown in the entry's txtState, the same field that reads "IN USE" for the chosen item.
    const char* progress;
    const char* title;  // of the information panel
};

class ShopUnlockLines : public ProgressionWindowFixture, public ::testing::WithParamInterface<UnlockCase> {};

// A locked entry says what unlocks it and how far the player is; its panel names the look and its
// title says whether the look is free.
TEST_P(ShopUnlockLines, SayWhatUnlocksALookAndHowFarThePlayerIs)
{
    const UnlockCase& c = GetParam();
    AddShop(0, UnLockType::None, 0, "Free");
    AddShop(1, c.type, c.param, "Look");
    if (c.type == UnLockType::Task) {
        // The row is built by hand because kind and target vary by case. It has to be in the cache
        // before StartManagers(), so that the task list includes it.
        auto row = std::make_shared<game::RefTask>();
        row->TaskId = c.param;
        row->TaskType = c.task;
        row->Condition = c.taskCondition;
        game::RefTask::cacheMap.Set(c.param, row);
    }
    LocalSave::SetUnLockItem(0, true);
    LocalSave::SetGold(c.gold);
    StartManagers();
    // Moves the counter through TaskMgr after start-up and before the window opens. The counters
    // stay below their targets, for example 2 of 3, so the task does not complete and the look is
    // still locked when it is read.
    if (c.type == UnLockType::Task)
        game::TaskMgr::Instance().TaskValueChange(c.task, c.counter);
    Windows().OpenWindow<ShopWindow>();
    ShopWindow& shop = *ShopWindow::Instance();
    // at() throws if the entry was not made, where [] would read past the end.
    engine::Transform& entry = shop.itemProxyList.at(1)->itemGo->GetTransform();
    // Follows the path to a Text without checking any step, so it suits only children known to
    // exist.
    const auto textOf = [](engine::Transform& root, const char* path) {
        return root.Find(path)->GetGameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(textOf(entry, "txtUnlock"), c.what);
    EXPECT_EQ(textOf(entry, "txtState"), c.progress);
    shop.OpenInfoOf(1);
    engine::Transform& panel = shop.itemInfoView->go->GetTransform();
    EXPECT_EQ(textOf(panel, "txtTitle"), c.title);
    EXPECT_EQ(textOf(panel, "txtName"), game::ShopItemLook::NameOf(*game::ShopMgr::Instance().ItemInfoList().at(1)));
    // Panel and entry must give the look the same name, or the player could not tell which one the
    // panel is about.
    EXPECT_EQ(textOf(panel, "txtName"), textOf(entry, "txtName"));
    // The progress line's dark backing shows only with a progress to show.
    EXPECT_EQ(panel.Find("Message/imgProcess")->GetGameObject().ActiveSelf(), c.type != UnLockType::None);
}

using game::TaskType;
// GoldEnough holds 300 of 250 and reads "Unlock now!" instead of the numbers: the look is still
// locked until the player asks for it. Each kind of task words its own progress, so a counter of 2
// reads "Day 2 of 3" for sign-ins and "Grade 2 of 5" for grades. Only the free look has the title
// "IT'S FREE!".
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopUnlockLines,
    ::testing::Values(
        UnlockCase{"FreeLook", UnLockType::None, 0, 0, TaskType::Nothing, 0, 0, "Free to unlock", "Tap i to get it",
                   "IT'S FREE!"},
        UnlockCase{"GoldShort", UnLockType::Gold, 250, 120, TaskType::Nothing, 0, 0, "Hold 250 gold", "120 / 250",
                   "HOW TO UNLOCK"},
        UnlockCase{"GoldEnough", UnLockType::Gold, 250, 300, TaskType::Nothing, 0, 0, "Hold 250 gold", "Unlock now!",
                   "HOW TO UNLOCK"},
        UnlockCase{"SignInDays", UnLockType::Task, 1, 0, TaskType::SignInDay, 3, 2, "Sign in 3 days", "Day 2 of 3",
                   "HOW TO UNLOCK"},
        UnlockCase{"Runs", UnLockType::Task, 5, 0, TaskType::GameTimes, 10, 4, "Play 10 runs", "4 / 10 runs",
                   "HOW TO UNLOCK"},
        UnlockCase{"Grade", UnLockType::Task, 3, 0, TaskType::GradeNum, 5, 2, "Reach grade 5", "Grade 2 of 5",
                   "HOW TO UNLOCK"}),
    testing_support::CaseName<UnlockCase>);

} // namespace
} // namespace window_test
