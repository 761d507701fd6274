/*
 * Shows the shop's items through a pool of entries matched to them by position. RefreshList runs
 * before each opening and on both item messages; it rebinds the entries, has EntryAt make those
 * still lacking and hides the spare ones. InitCtrl must have found the template and the list
 * parent before the first entry can be made. Clicks on an information button go through
 * OpenInfoOf, which reads the item from the entry at that moment.
 */
#include "game/ui/ShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/progression/ShopMgr.h"
#include "game/services/Send.h"
#include "game/ui/ItemInfoLook.h"
#include "game/ui/ListGrid.h"
#include "game/ui/ShopItemLook.h"

namespace game {

void ShopWindow::InitCtrl()
{
    itemPrefab = FindControl<engine::GameObject>("Panel/items/item");
    transListParent = FindControl<engine::GameObject>("Panel/items");
    btnClose = FindControl<engine::Button>("btnClose");
    // The template lies under the list parent, so left active it would show as one entry too many.
    if (itemPrefab)
        itemPrefab->SetActive(false);
    if (auto* panel = FindControl<engine::GameObject>("InfoPanel"))
        itemInfoView = std::make_unique<ItemInfoView>(*panel);
}

void ShopWindow::OnPreOpen()
{
    RefreshList();
    // The panel belongs to the opening it was shown in; its item may have changed since.
    if (itemInfoView)
        itemInfoView->OnCloseClick();
}

void ShopWindow::InitMsg()
{
    Send::RegisterMsg(SendType::UseItemChange, BroadcastCallBack::Bind<&ShopWindow::OnUseItemChange>(this));
    Send::RegisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Bind<&ShopWindow::OnUnLockItem>(this));
    if (btnClose)
        btnClose->OnClick().AddListener([this] { OnCloseClick(); }, this);
}

void ShopWindow::ClearMsg()
{
    Send::UnregisterMsg(SendType::UseItemChange, BroadcastCallBack::Bind<&ShopWindow::OnUseItemChange>(this));
    Send::UnregisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Bind<&ShopWindow::OnUnLockItem>(this));
    if (btnClose)
        btnClose->OnClick().RemoveListener(this);
}

void ShopWindow::RefreshList()
{
    const auto& items = ShopMgr::Instance().ItemInfoList();
    // With 3 entries and 5 items, entries 0 to 2 are bound again and 3 and 4 are made; with 5
    // entries and 2 items, the second loop frees entries 2 to 4.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Without a template there is nothing to copy: no entry can be shown.
        if (i >= itemProxyList.size() && (!itemPrefab || !transListParent))
            break;
        ShopItemView& entry = EntryAt(i);
        entry.SetData(*items[i]);
        if (auto* look = entry.itemGo ? entry.itemGo->GetComponent<ShopItemLook>() : nullptr)
            look->Show(*items[i]);
    }
    for (std::size_t i = items.size(); i < itemProxyList.size(); ++i)
        itemProxyList[i]->ClearData();
}

// A new entry is appended, so `index` may be at most the current count, and the template and
// parent must exist when it equals the count. RefreshList keeps both rules by counting up from 0
// and checking first.
ShopItemView& ShopWindow::EntryAt(std::size_t index)
{
    if (index < itemProxyList.size())
        return *itemProxyList[index];
    engine::GameObject& copy = engine::Instantiate(*itemPrefab, &transListParent->GetTransform());
    if (const auto* grid = transListParent->GetComponent<ListGrid>())
        grid->Place(copy.GetTransform(), static_cast<int>(index));
    auto& entry = *itemProxyList.emplace_back(std::make_unique<ShopItemView>(copy));
    // Listening is set up once, when the entry is made. The listener captures the index and not
    // the item, because a later refresh may bind the entry to another one.
    if (auto* look = copy.GetComponent<ShopItemLook>())
        if (engine::Button* info = look->InfoButton())
            info->OnClick().AddListener([this, index] { OpenInfoOf(index); }, this);
    return entry;
}

void ShopWindow::OpenInfoOf(std::size_t index)
{
    // A spare entry keeps its place in the list but has no item, so the index alone is not enough.
    if (!itemInfoView || index >= itemProxyList.size() || !itemProxyList[index]->shopItemInfo)
        return;
    ShopItemInfo& item = *itemProxyList[index]->shopItemInfo;
    itemInfoView->OpenInfo(item);
    if (auto* look = itemInfoView->go ? itemInfoView->go->GetComponent<ItemInfoLook>() : nullptr)
        look->Show(item);
}

void ShopWindow::OnUseItemChange(const Objs&)
{
    RefreshList();
}

void ShopWindow::OnUnLockItem(const Objs&)
{
    RefreshList();
}

void ShopWindow::OnCloseClick()
{
    WindowMgr::Instance().CloseWindow<ShopWindow>();
}

} // namespace game
