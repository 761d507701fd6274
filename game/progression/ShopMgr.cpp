/*
 * Owns the shop items and reacts to two messages: an unlock request, which is checked against the
 * item's condition, and a completed task, which unlocks the items tied to it. Init builds the list
 * before registering the handlers, so a message finds the items in place. The chosen item lives
 * only in the save, and each ShopItemInfo reads it back through UseItemId when it refreshes.
 */
#include "game/progression/ShopMgr.h"

#include "engine/core/Log.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/PayloadArg.h"
#include "game/refdata/EnumText.h"
#include "game/refdata/RefShop.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

// The save layer uses the same key for the chosen item; the build stops if the two differ.
static_assert(ShopMgr::USE_ITEM_ID == LocalSave::kUseItemId);

void ShopMgr::Init()
{
    m_initialised = true;
    InitList();
    Send::RegisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Bind<&ShopMgr::OnUnLockItem>(this));
    Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind<&ShopMgr::OnTaskComplete>(this));
}

void ShopMgr::Clear()
{
    // Names the same methods and object as Init did, to take off those registrations. The item
    // list and the initialised flag are left as they are.
    Send::UnregisterMsg(SendType::TryUnLockItem, BroadcastCallBack::Bind<&ShopMgr::OnUnLockItem>(this));
    Send::UnregisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind<&ShopMgr::OnTaskComplete>(this));
}

void ShopMgr::InitList()
{
    // Destroys the old items, so pointers from GetItemInfo end here. The new ones compute their
    // state from the save as they are constructed.
    m_itemInfoList.clear();
    m_itemInfoList.reserve(RefShop::cacheMap.Size());
    for (const auto& [itemId, refShop] : RefShop::cacheMap)
        m_itemInfoList.push_back(std::make_unique<ShopItemInfo>(refShop));
}

int ShopMgr::UseItemId() const
{
    return LocalSave::GetInt(USE_ITEM_ID, 0);
}

void ShopMgr::SetUseItemId(int itemId)
{
    // Stored before the refresh, because each item compares itself with the stored choice. Going
    // from item 3 to item 5 turns 3 from InUse to CanUse, if its unlock is stored, and 5 to InUse.
    LocalSave::SetInt(USE_ITEM_ID, itemId);
    // The old choice must read CanUse again, or it could never be chosen back.
    for (const auto& info : m_itemInfoList)
        info->Refresh();
    // Posted after the refresh, so handlers find every item's state up to date.
    Send::SendMsg(SendType::UseItemChange, itemId);
}

void ShopMgr::OnUnLockItem(const Objs& objs)
{
    // An id of 0 is still passed on, since the test is whether the payload held an int, not its
    // value.
    if (const std::optional<int> itemId = PayloadArg<int>(objs, 0, "ShopMgr.OnUnLockItem"))
        TryUnLockItem(*itemId);
}

void ShopMgr::TryUnLockItem(int itemId)
{
    ShopItemInfo* info = GetItemInfo(itemId);
    if (!info) {
        engine::Log::Error("iteminfo is null:{0}", itemId);
        return;
    }
    // The condition is read and the unlock written in one change.
    auto change = LocalSave::BeginChange();
    // Checked here as well as in ShopItemInfo's TryUnLockItem, because the message can be posted
    // without going through that method.
    if (info->CanUnLock())
        info->UnLock();
    else
        engine::Log::Error("Condition is Fail:{0}", itemId);
}

ShopItemInfo* ShopMgr::GetItemInfo(int itemId) const
{
    for (const auto& info : m_itemInfoList)
        if (info->ItemId() == itemId)
            return info.get();
    return nullptr;
}

void ShopMgr::OnTaskComplete(const Objs& objs)
{
    const std::optional<int> taskId = PayloadArg<int>(objs, 0, "ShopMgr.OnTaskComplete");
    if (!taskId)
        return;
    // UnLock posts a message inside the loop. An index tested against the current size stays
    // usable if a handler rebuilds the list, where an iterator would not.
    for (std::size_t i = 0; i < m_itemInfoList.size(); ++i) {
        ShopItemInfo& info = *m_itemInfoList[i];
        // Param is a task id only for the Task type; for Gold it is a price, so the type is tested
        // too. Several items may share one task, and all of them are unlocked.
        if (info.refShop->UnLockType == UnLockType::Task && info.refShop->Param == *taskId)
            info.UnLock();
    }
}

bool ShopMgr::HasNewItem() const
{
    for (const auto& info : m_itemInfoList)
        if (info->HasNewItem())
            return true;
    return false;
}

engine::JsonValue ShopMgr::StateJson() const
{
    engine::JsonValue shop = engine::JsonValue::MakeObject();
    shop["inUse"] = UseItemId();
    shop["useModelId"] = ModelMgr::Instance().UseItemId();
    engine::JsonValue items = engine::JsonValue::MakeArray();
    for (const auto& info : m_itemInfoList) {
        engine::JsonValue item = engine::JsonValue::MakeObject();
        item["id"] = info->ItemId();
        // Written as text from the cached state, while inUse above is read from the save.
        item["state"] = EnumToText(info->itemState);
        items.Push(std::move(item));
    }
    shop["items"] = std::move(items);
    return shop;
}

} // namespace game
