/*
 * Checks how shop items move between Lock, CanUse and InUse, and what is stored, posted and logged
 * on the way, along with the item texts and the separate model choice. A test first fills the
 * tables and LocalSave, then calls StartManagers(), which builds the managers' lists from them;
 * Relaunch() repeats the start on the same saved data. Posted messages gather in m_messages.lines
 * in the order they were sent, so comparing that list checks order as well as content. LogCapture
 * is created after start-up where only the tested call's errors should count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/services/LocalSave.h"
#include "tests/game/ProgressionWorld.h"

namespace game {
namespace {

using testing_progression::ProgressionWorld;
using Lines = std::vector<std::string>;

constexpr int kItem = 5;
constexpr int kTask = 3;

// One item (id 5) with its unlock route, the world around it, and what an unlock request gives.
struct UnlockCase {
    const char* label;
    UnLockType type;
    int param;
    int gold;
    bool taskDone;        // task 3 (SignInDay, target 1) was completed on an earlier launch
    bool storedUnlocked;  // the item was unlocked on an earlier launch
    bool chosen;          // the item is the one in use
    UnLockItemResult result;
    ShopItemState after;
    // The messages of the request alone, in order; empty when it is refused or the item was
    // already unlocked.
    Lines posts;
    const char* error;  // an error line the request writes, or nullptr
    // GetProgress() after the request, red below the target and green from the target on; empty
    // for a type without progress or a task that has no row.
    const char* progress;
};

// GoogleTest calls this to name the case in a failure message instead of dumping the struct's
// bytes.
void PrintTo(const UnlockCase& c, std::ostream* os)
{
    *os << c.label;
}

// ProgressionWorld is already a test fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second ::testing::Test base.
class UnlockRoutes : public ProgressionWorld, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRoutes, RequestAnswersAndUnlocks)
{
    const UnlockCase& c = GetParam();
    AddTask(kTask, TaskType::SignInDay, 1);
    AddShop(kItem, c.type, c.param, "{0}");
    LocalSave::SetGold(c.gold);
    // Both the counter and the completed flag are saved. With the counter alone, the task would
    // complete during StartManagers() and unlock the item there, and the request would answer
    // Unlocked instead of Success.
    if (c.taskDone) {
        LocalSave::SetSignInDay(1);
        LocalSave::SetTaskComplete(kTask, true);
    }
    if (c.storedUnlocked)
        LocalSave::SetUnLockItem(kItem, true);
    if (c.chosen)
        LocalSave::SetUseItemId(kItem);
    StartManagers();
    // Drops whatever start-up posted, so that the lines compared below come from the request.
    m_messages.Clear();

    ShopItemInfo& item = *ShopMgr::Instance().GetItemInfo(kItem);
    engine::LogCapture capture;
    EXPECT_EQ(item.TryUnLockItem(), c.result);
    EXPECT_EQ(item.itemState, c.after);
    EXPECT_EQ(m_messages.lines, c.posts);
    if (c.error)
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error)) << c.error;
    else
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    // Success is the only answer that writes the flag. An item that is chosen but was never
    // unlocked answers Unlocked, yet its saved flag stays false.
    EXPECT_EQ(LocalSave::UnLockItem(kItem), c.storedUnlocked || c.result == UnLockItemResult::Success);
    EXPECT_EQ(LocalSave::Gold(), c.gold) << "unlocking never spends gold";
    EXPECT_EQ(item.GetProgress(), c.progress);
}

// The two gold cases sit on either side of the limit: 499 of 500 is refused and 500 is accepted,
// so holding exactly the price is enough. Each success posts the request first and the new state
// second. A plain lack of gold or an unfinished task fails without an error line; a missing task
// row or an unknown type fails with one, and 900 gold does not help the unknown type.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRoutes,
    ::testing::Values(
        UnlockCase{"NoneUnlocksOnFirstRequest", UnLockType::None, 0, 0, false, false, false, UnLockItemResult::Success,
                   ShopItemState::CanUse, {"TryUnLockItem 5", "UnLockItemSuccess CanUse"}, nullptr, ""},
        UnlockCase{"GoldOneShort", UnLockType::Gold, 500, 499, false, false, false, UnLockItemResult::Fail,
                   ShopItemState::Lock, {}, nullptr, "<color=#FF0000>499</color>/500"},
        UnlockCase{"GoldJustEnough", UnLockType::Gold, 500, 500, false, false, false, UnLockItemResult::Success,
                   ShopItemState::CanUse, {"TryUnLockItem 5", "UnLockItemSuccess CanUse"}, nullptr,
                   "<color=#00FF00>500</color>/500"},
        // An item added to the table after its task was finished is unlocked on request.
        UnlockCase{"TaskFinished", UnLockType::Task, kTask, 0, true, false, false, UnLockItemResult::Success,
                   ShopItemState::CanUse, {"TryUnLockItem 5", "UnLockItemSuccess CanUse"}, nullptr,
                   "<color=#00FF00>1</color>/1"},
        UnlockCase{"TaskNotFinished", UnLockType::Task, kTask, 0, false, false, false, UnLockItemResult::Fail,
                   ShopItemState::Lock, {}, nullptr, "<color=#FF0000>0</color>/1"},
        UnlockCase{"TaskThatDoesNotExist", UnLockType::Task, 77, 0, false, false, false, UnLockItemResult::Fail,
                   ShopItemState::Lock, {}, "taskinfo is null:77", ""},
        UnlockCase{"AlreadyUnlocked", UnLockType::Gold, 500, 0, false, true, false, UnLockItemResult::Unlocked,
                   ShopItemState::CanUse, {}, nullptr, "<color=#FF0000>0</color>/500"},
        UnlockCase{"ChosenButNeverUnlocked", UnLockType::Gold, 500, 0, false, false, true,
                   UnLockItemResult::Unlocked, ShopItemState::InUse, {}, nullptr, "<color=#FF0000>0</color>/500"},
        UnlockCase{"ChosenUnlockOfANoneItem", UnLockType::None, 0, 0, false, false, true, UnLockItemResult::Unlocked,
                   ShopItemState::InUse, {}, nullptr, ""},
        UnlockCase{"UndefinedType", static_cast<UnLockType>(7), 0, 900, false, false, false, UnLockItemResult::Fail,
                   ShopItemState::Lock, {}, "not define type:7", ""}),
    [](const auto& p) { return std::string(p.param.label); });

class ShopMgrTest : public ProgressionWorld {};

// A task that completes while the task list is built unlocks its items at once: that is why the
// shop starts listening first.
TEST_F(ShopMgrTest, ATaskFinishedAtStartUpUnlocksItsItemsAtOnce)
{
    // The item row goes in before its task row; both only have to be there by StartManagers().
    AddShop(7, UnLockType::Task, kTask);
    AddTask(kTask, TaskType::SignInDay, 1);
    // One day meets the target of 1 while no completed flag is saved, so the task completes during
    // start-up.
    LocalSave::SetSignInDay(1);
    StartManagers();
    // There is no TryUnLockItem line: the unlock follows from the completion message, not from a
    // request.
    EXPECT_EQ(m_messages.lines, (Lines{"TaskComplete 3", "UnLockItemSuccess CanUse"}));
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(7)->itemState, ShopItemState::CanUse);
}

TEST_F(ShopMgrTest, TaskCompletionUnlocksEveryItemBoundToIt)
{
    AddTask(kTask, TaskType::SignInDay, 2);
    AddShop(7, UnLockType::Task, kTask);
    AddShop(8, UnLockType::Task, kTask);
    // Bound to task 4, so the completion of task 3 must leave it locked.
    AddShop(9, UnLockType::Task, 4);
    AddShop(10, UnLockType::Gold, kTask);  // Param equal to the task id, but a gold item
    StartManagers();
    // Raises the counter to the target of 2. The posts then run from the value change to the
    // completion and on to one success line for each of items 7 and 8.
    TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 2);
    ShopMgr& shop = ShopMgr::Instance();
    EXPECT_EQ(shop.GetItemInfo(7)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(shop.GetItemInfo(8)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(shop.GetItemInfo(9)->itemState, ShopItemState::Lock);
    EXPECT_EQ(shop.GetItemInfo(10)->itemState, ShopItemState::Lock);
    EXPECT_EQ(m_messages.lines, (Lines{"TaskValueChange SignInDay", "TaskComplete 3", "UnLockItemSuccess CanUse",
                                       "UnLockItemSuccess CanUse"}));

    // A second completion of the same task unlocks them again.
    m_messages.Clear();
    // Sent directly, past TaskMgr. The shop acts on the message alone and does not skip items that
    // are already usable.
    Send::SendMsg(SendType::TaskComplete, kTask);
    EXPECT_EQ(m_messages.lines, (Lines{"TaskComplete 3", "UnLockItemSuccess CanUse", "UnLockItemSuccess CanUse"}));
}

// The manager's TryUnLockItem() takes an id and logs an error for a refusal, whereas the item's
// own method reports a lack of gold only through its result.
TEST_F(ShopMgrTest, UnlockRequestsForUnknownOrUnmetItemsChangeNothing)
{
    AddShop(3, UnLockType::Gold, 100);
    StartManagers();
    engine::LogCapture capture;
    // No row has id 42, so the lookup finds nothing and the call ends with an error line.
    ShopMgr::Instance().TryUnLockItem(42);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "iteminfo is null:42"));
    ShopMgr::Instance().TryUnLockItem(3);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Condition is Fail:3"));
    EXPECT_FALSE(LocalSave::UnLockItem(3));
    EXPECT_TRUE(m_messages.lines.empty());
}

TEST_F(ShopMgrTest, UnlocksSurviveARelaunch)
{
    AddShop(1, UnLockType::None, 0);
    AddShop(2, UnLockType::Gold, 100);
    LocalSave::SetGold(100);
    StartManagers();
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(2)->TryUnLockItem(), UnLockItemResult::Success);
    Relaunch();
    // A free item is still locked until someone requests it, and nobody asked for item 1 before
    // the relaunch.
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(1)->itemState, ShopItemState::Lock);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(2)->itemState, ShopItemState::CanUse);
    // The saved key ends in the item's id and holds 1 for unlocked; -1 would mean it was never
    // written.
    EXPECT_EQ(Store().GetInt("UnLockItemId2", -1), 1);
}

TEST_F(ShopMgrTest, TheChosenItemIsInUseFromTheFirstStartEvenIfNeverUnlocked)
{
    AddShop(0, UnLockType::None, 0);
    AddShop(1, UnLockType::None, 0);
    StartManagers();
    // Nothing was saved, so the choice falls back to id 0. Being chosen outranks being locked,
    // which is why item 0 reads InUse without an unlock flag.
    EXPECT_EQ(ShopMgr::Instance().UseItemId(), 0);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0)->itemState, ShopItemState::InUse);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(1)->itemState, ShopItemState::Lock);
    Relaunch();
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0)->itemState, ShopItemState::InUse);
}

// Changing the choice refreshes every entry: the old one reads CanUse again (else it could never
// be chosen back), the new one InUse, and listeners of UseItemChange see the new states.
TEST_F(ShopMgrTest, ItemStatesFollowTheChosenItem)
{
    AddShop(0, UnLockType::None, 0);
    AddShop(1, UnLockType::None, 0);
    AddShop(2, UnLockType::None, 0);
    LocalSave::SetUnLockItem(0, true);
    LocalSave::SetUnLockItem(1, true);
    StartManagers();
    ShopMgr& shop = ShopMgr::Instance();
    // Reads the states at the moment of the call, in list order, so that the same helper serves
    // inside the listener and after the change.
    auto states = [&] {
        std::vector<ShopItemState> s;
        for (const auto& info : shop.ItemInfoList())
            s.push_back(info->itemState);
        return s;
    };
    std::vector<ShopItemState> seenByListener;
    // Runs while the message is being posted. If the shop posted before refreshing its entries,
    // seenByListener would hold the old states and differ from afterFirst.
    m_messages.onLine = [&](const std::string& line) {
        if (line.starts_with("UseItemChange"))
            seenByListener = states();
    };

    // Item 0 was unlocked, so it falls back to CanUse; item 2 never was and stays Lock throughout.
    shop.SetUseItemId(1);
    const std::vector<ShopItemState> afterFirst{ShopItemState::CanUse, ShopItemState::InUse, ShopItemState::Lock};
    EXPECT_EQ(states(), afterFirst);
    EXPECT_EQ(seenByListener, afterFirst);
    EXPECT_EQ(shop.UseItemId(), 1);
    EXPECT_EQ(Store().GetInt("UseItemID", -1), 1);

    shop.SetUseItemId(0);
    EXPECT_EQ(states(), (std::vector<ShopItemState>{ShopItemState::InUse, ShopItemState::CanUse, ShopItemState::Lock}));
    EXPECT_EQ(m_messages.lines, (Lines{"UseItemChange 1", "UseItemChange 0"}));
}

struct NewItemCase {
    const char* label;
    bool unlocked;
    bool chosen;
    // When false, no flag is written at all and the default applies: UnlockedNotChosen counts as
    // new without one.
    bool newFlagStoredFalse;
    bool isNew;
};

void PrintTo(const NewItemCase& c, std::ostream* os)
{
    *os << c.label;
}

class NewItems : public ProgressionWorld, public ::testing::WithParamInterface<NewItemCase> {};

TEST_P(NewItems, OnlyUnlockedItemsNotInUseCountAsNew)
{
    const NewItemCase& c = GetParam();
    AddShop(0, UnLockType::None, 0);  // the chosen one unless the case chooses item 4
    AddShop(4, UnLockType::None, 0);
    LocalSave::SetUnLockItem(4, c.unlocked);
    if (c.chosen)
        LocalSave::SetUseItemId(4);
    if (c.newFlagStoredFalse)
        LocalSave::SetNewItem(4, false);
    StartManagers();
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(4)->HasNewItem(), c.isNew);
    // Item 0 is never unlocked here, so it cannot count as new, and the shop's answer rests on
    // item 4 alone.
    EXPECT_EQ(ShopMgr::Instance().HasNewItem(), c.isNew);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewItems,
                         ::testing::Values(NewItemCase{"Locked", false, false, false, false},
                                           NewItemCase{"UnlockedNotChosen", true, false, false, true},
                                           NewItemCase{"UnlockedAndChosen", true, true, false, false},
                                           NewItemCase{"SeenBefore", true, false, true, false}),
                         [](const auto& p) { return std::string(p.param.label); });

struct DescCase {
    const char* label;
    UnLockType type;
    int param;
    const char* desc;
    // The text GetDesc() has to return. A text that cannot be filled in comes back as it was, with
    // an error line.
    const char* shown;
    const char* error;  // part of an error line written, or nullptr
};

void PrintTo(const DescCase& c, std::ostream* os)
{
    *os << c.label;
}

class Descriptions : public ProgressionWorld, public ::testing::WithParamInterface<DescCase> {};

TEST_P(Descriptions, DescFillsInTheUnlockAmount)
{
    const DescCase& c = GetParam();
    // The target of 7 differs from the task id 3, so "Sign in on 7 days" proves that the target is
    // filled in and not Param.
    AddTask(kTask, TaskType::SignInDay, 7);
    AddShop(kItem, c.type, c.param, c.desc);
    StartManagers();
    engine::LogCapture capture;
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(kItem)->GetDesc(), c.shown);
    if (c.error)
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error)) << c.error;
    else
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

// Doubled braces stand for one literal brace: with Param 9, "{{{0}}} gold" gives "{", then 9, then
// "}", hence "{9} gold". A None item skips formatting, so even its "{0}" survives. One bad brace
// leaves the whole text alone, including a valid "{0}" after it. An undefined type differs from
// the other failures by returning an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, Descriptions,
    ::testing::Values(
        DescCase{"NoneIsUnchangedBracesIncluded", UnLockType::None, 0, "Free {0} look", "Free {0} look", nullptr},
        DescCase{"GoldTakesParam", UnLockType::Gold, 250, "Hold {0} gold to unlock", "Hold 250 gold to unlock",
                 nullptr},
        DescCase{"TaskTakesTheTaskTarget", UnLockType::Task, kTask, "Sign in on {0} days",
                 "Sign in on 7 days", nullptr},
        DescCase{"DoubledBracesAreLiteral", UnLockType::Gold, 9, "{{{0}}} gold", "{9} gold", nullptr},
        DescCase{"UnclosedBraceIsShownUnchanged", UnLockType::Gold, 100, "Hold {0 gold", "Hold {0 gold",
                 "Desc of shop item 5"},
        DescCase{"SecondPlaceholderIsShownUnchanged", UnLockType::Gold, 100, "Hold {1} gold", "Hold {1} gold",
                 "not a valid format text"},
        DescCase{"StrayClosingBraceIsShownUnchanged", UnLockType::Task, kTask, "Sign in } {0}", "Sign in } {0}",
                 "not a valid format text"},
        DescCase{"TaskRowMissingIsShownUnchanged", UnLockType::Task, 99, "Task {0}", "Task {0}", "RefTask key:99"},
        DescCase{"UndefinedTypeIsEmpty", static_cast<UnLockType>(3), 0, "x {0}", "", "not define type:3"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(ShopMgrTest, StateReportsTheChoicesAndEveryItem)
{
    AddShop(0, UnLockType::None, 0);
    AddShop(2, UnLockType::Gold, 100);
    AddShop(3, UnLockType::None, 0);
    LocalSave::SetUnLockItem(3, true);
    StartManagers();
    // Differs from the shop's choice of 0, so the output shows that the two choices are kept
    // apart. No model row is needed for it.
    ModelMgr::Instance().SetUseItemId(4);
    // Compared as one string, so the order of the keys and of the items is part of what is
    // checked.
    EXPECT_EQ(ShopMgr::Instance().StateJson().Dump(),
              R"({"inUse":0,"useModelId":4,"items":[{"id":0,"state":"InUse"},{"id":2,"state":"Lock"},)"
              R"({"id":3,"state":"CanUse"}]})");
}

TEST_F(ShopMgrTest, OurShopStartsWithTheFirstLookInUseAndTheRestLocked)
{
    LoadContentTables();
    StartManagers();
    const auto& items = ShopMgr::Instance().ItemInfoList();
    // Asserted, because the fixed indices below would run past the end of a shorter list.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0]->itemState, ShopItemState::InUse);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i]->itemState, ShopItemState::Lock) << "item " << items[i]->ItemId();
    engine::LogCapture capture;
    for (const auto& item : items) {
        // A brace left in the text would mean that a placeholder was not filled in.
        EXPECT_EQ(item->GetDesc().find('{'), std::string::npos) << item->GetDesc();
        // Called only for the error lines it might write, which the count after the loop would
        // show.
        item->GetProgress();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(items[7]->GetDesc(), "Sign in on 3 days to unlock");
    // On a fresh save, item 1 can be had by asking, while item 2 has a condition that is not met
    // yet.
    EXPECT_EQ(items[1]->TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(items[2]->TryUnLockItem(), UnLockItemResult::Fail);
}

TEST_F(ShopMgrTest, GoldIsReadThroughTheSeamStartUpSets)
{
    AddShop(2, UnLockType::Gold, 100);
    int heldElsewhere = 150;
    // The getter and setter refer to the local variable, so they may be used only while this test
    // body runs. The local holds 150 and LocalSave holds 0; with a price of 100, CanUnLock() can
    // be true only if gold is read through these functions.
    ShopMgr::Instance().SetGoldAccess({[&] { return heldElsewhere; }, [&](int g) { heldElsewhere = g; }});
    StartManagers();
    EXPECT_EQ(LocalSave::Gold(), 0);
    EXPECT_TRUE(ShopMgr::Instance().GetItemInfo(2)->CanUnLock());
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(2)->GetProgress(), "<color=#00FF00>150</color>/100");
}

class ModelMgrTest : public ProgressionWorld {};

TEST_F(ModelMgrTest, StartUpLeavesTheModelListEmptyButTheChoiceWorks)
{
    LoadContentTables();
    StartManagers();
    ModelMgr& models = ModelMgr::Instance();
    EXPECT_TRUE(models.ItemInfoList().empty());
    // An unknown id gives a null pointer, not an error, so callers have to check before use.
    for (int id : {0, 1, 5, 11})
        EXPECT_EQ(models.GetItemInfo(id), nullptr);
    EXPECT_EQ(models.UseItemId(), 0);
    m_messages.Clear();
    // The id is not checked against the list: 7 is accepted and saved although the list is empty.
    models.SetUseItemId(7);
    EXPECT_EQ(models.UseItemId(), 7);
    EXPECT_EQ(Store().GetInt("UseModelID", -1), 7);
    EXPECT_TRUE(m_messages.lines.empty()) << "the model choice posts nothing";
}

TEST_F(ModelMgrTest, ALoadedModelTableIsListedInOrder)
{
    // The argument makes the difference to the test above, where the same call without it leaves
    // the model list empty.
    LoadContentTables(true);
    StartManagers();
    const auto& list = ModelMgr::Instance().ItemInfoList();
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list.front()->refModel->ItemId, 0);
    const ModelItemInfo* jade = ModelMgr::Instance().GetItemInfo(3);
    ASSERT_NE(jade, nullptr);
    EXPECT_EQ(jade->refModel->ItemName, "Jade");
}

} // namespace
} // namespace game
