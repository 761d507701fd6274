/*
 * Derives a shop item's state from the save and judges its unlock condition by the row's
 * UnLockType, against gold or a task. TryUnLockItem only checks and posts a request; ShopMgr
 * receives it, checks again and calls UnLock, which writes the flag and announces the result. The
 * cached itemState changes only through Refresh, so that must follow every change of the flag or
 * of the chosen item.
 */
#include "game/progression/ShopItemInfo.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/progression/ShopMgr.h"
#include "game/progression/TaskMgr.h"
#include "game/refdata/EnumText.h"
#include "game/refdata/RefTask.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

// Both classes name the same stored keys; a change on one side alone stops the build instead of
// losing saved unlocks.
static_assert(ShopItemInfo::UNLOCK_KEY == LocalSave::kUnLockItemPrefix);
static_assert(ShopItemInfo::NEW_ITEM_KEY == LocalSave::kNewItemPrefix);

namespace {

void ReportUndefinedType(UnLockType type)
{
    engine::Log::Error("not define type:{0}", EnumToText(type));
}

} // namespace

ShopItemInfo::ShopItemInfo(std::shared_ptr<const RefShop> _refShop) : refShop(std::move(_refShop))
{
    Refresh();
}

void ShopItemInfo::Refresh()
{
    itemState = LocalSave::UnLockItem(ItemId()) ? ShopItemState::CanUse : ShopItemState::Lock;
    // Checked last so that being chosen wins over the unlock flag: a chosen item reads InUse even
    // if no unlock is stored for it.
    if (ShopMgr::Instance().UseItemId() == ItemId())
        itemState = ShopItemState::InUse;
}

void ShopItemInfo::UnLock()
{
    LocalSave::SetUnLockItem(ItemId(), true);
    // Refresh has to come between the write and the message, because the message carries the
    // recomputed itemState.
    Refresh();
    Send::SendMsg(SendType::UnLockItemSuccess, itemState);
}

bool ShopItemInfo::HasNewItem() const
{
    return itemState == ShopItemState::CanUse && LocalSave::NewItem(ItemId());
}

std::string ShopItemInfo::FormatDesc(int value) const
{
    try {
        // The text comes from table data, so it is parsed at run time and a bad one throws. With
        // 100, "Need {0} gold" becomes "Need 100 gold".
        return fmt::format(fmt::runtime(refShop->Desc), value);
    } catch (const fmt::format_error& error) {
        engine::Log::Error("Desc of shop item {0} is not a valid format text ({1}): {2}", ItemId(), error.what(),
                           refShop->Desc);
        return refShop->Desc;
    }
}

std::string ShopItemInfo::GetDesc() const
{
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return refShop->Desc;
    case UnLockType::Gold:
        return FormatDesc(refShop->Param);
    case UnLockType::Task:
        // A task row that does not exist has written its own error line; the text stays as it is.
        if (const auto refTask = RefTask::GetRef(refShop->Param))
            return FormatDesc(refTask->Condition);
        return refShop->Desc;
    }
    ReportUndefinedType(refShop->UnLockType);
    return {};
}

std::string ShopItemInfo::GetProgress() const
{
    // The colour follows CanUnLock rather than a comparison of the two numbers shown, so for a
    // task it is TaskHasComplete that decides.
    const bool met = CanUnLock();
    int current = 0;
    int target = 0;
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return {};
    case UnLockType::Gold:
        current = ShopMgr::Instance().Gold();
        target = refShop->Param;
        break;
    case UnLockType::Task: {
        // The live counter comes from the task's runtime record, whereas GetDesc needs only the
        // table row.
        const TaskInfo* info = TaskMgr::Instance().GetTaskInfo(refShop->Param);
        if (!info) {
            engine::Log::Error("taskinfo is null:{0}", refShop->Param);
            return {};
        }
        current = info->CurValue();
        target = info->refTask->Condition;
        break;
    }
    default:
        ReportUndefinedType(refShop->UnLockType);
        return {};
    }
    if (met)
        return fmt::format("<color=#00FF00>{0}</color>/{1}", current, target);
    return fmt::format("<color=#FF0000>{0}</color>/{1}", current, target);
}

bool ShopItemInfo::CanUnLock() const
{
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return true;
    case UnLockType::Gold:
        return ShopMgr::Instance().Gold() >= refShop->Param;
    case UnLockType::Task:
        return TaskMgr::Instance().TaskHasComplete(refShop->Param);
    }
    // Reached only when the row holds a value outside the three cases; such an item stays locked.
    ReportUndefinedType(refShop->UnLockType);
    return false;
}

UnLockItemResult ShopItemInfo::TryUnLockItem()
{
    // Relies on the cached state, so both CanUse and InUse answer Unlocked and post nothing.
    if (itemState != ShopItemState::Lock)
        return UnLockItemResult::Unlocked;
    if (!CanUnLock())
        return UnLockItemResult::Fail;
    Send::SendMsg(SendType::TryUnLockItem, ItemId());
    return UnLockItemResult::Success;
}

} // namespace game
