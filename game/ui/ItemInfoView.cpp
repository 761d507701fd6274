/*
 * Drives the item panel from outside, as a plain object and not a component. `itemInfo` is the
 * item on show: `OpenInfo` sets it, the unlock button acts on it and `OnCloseClick` clears it.
 */
#include "game/ui/ItemInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/ShopItemInfo.h"
#include "game/services/Util.h"

namespace game {

// The listeners capture `this`, so the object must stay at one address while they are attached;
// the destructor removes them because the buttons may outlive it.
ItemInfoView::ItemInfoView(engine::GameObject& _go) : go(&_go)
{
    txtDesc = Util::GetChildControl<engine::Text>(_go, "Message/info");
    txtProgress = Util::GetChildControl<engine::Text>(_go, "Message/process");
    btnClose = Util::GetChildControl<engine::Button>(_go, "Button/btnOK");
    btnUnLock = Util::GetChildControl<engine::Button>(_go, "Button/btnUnlock");
    if (btnClose)
        btnClose->OnClick().AddListener([this] { OnCloseClick(); }, this);
    if (btnUnLock)
        btnUnLock->OnClick().AddListener([this] { OnUnLockClick(); }, this);
    _go.SetActive(false);
}

ItemInfoView::~ItemInfoView()
{
    if (btnClose)
        btnClose->OnClick().RemoveListener(this);
    if (btnUnLock)
        btnUnLock->OnClick().RemoveListener(this);
}

void ItemInfoView::OpenInfo(ShopItemInfo& _itemInfo)
{
    // Stores the address, not a copy, so the item has to live until the panel closes or another
    // item is opened.
    itemInfo = &_itemInfo;
    if (go)
        go->SetActive(true);
    if (txtDesc)
        txtDesc->SetText(itemInfo->GetDesc());
    if (txtProgress)
        txtProgress->SetText(itemInfo->GetProgress());
    if (btnUnLock)
        btnUnLock->GetGameObject().SetActive(itemInfo->itemState == ShopItemState::Lock);
}

void ItemInfoView::OnUnLockClick()
{
    // Only reachable by a scripted click on a hidden panel; there is nothing to unlock then.
    if (!itemInfo)
        return;
    // Any result other than success leaves the panel open with the same item, so the player can
    // try again.
    if (itemInfo->TryUnLockItem() == UnLockItemResult::Success)
        OnCloseClick();
}

void ItemInfoView::OnCloseClick()
{
    itemInfo = nullptr;
    if (go)
        go->SetActive(false);
}

bool ItemInfoView::IsOpen() const
{
    return go && go->ActiveSelf();
}

} // namespace game
