#include "game/ui/ShopItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progression/ShopItemInfo.h"
#include "game/progression/ShopMgr.h"

namespace game {

ShopItemView::ShopItemView(engine::GameObject& _itemGo) : itemGo(&_itemGo)
{
    btnClick = _itemGo.GetComponent<engine::Button>();
    if (btnClick)
        btnClick->OnClick().AddListener([this] { OnClick(); }, this);
}

ShopItemView::~ShopItemView()
{
    if (btnClick)
        btnClick->OnClick().RemoveListener(this);
}

void ShopItemView::SetData(ShopItemInfo& itemInfo)
{
    shopItemInfo = &itemInfo;
    if (itemGo)
        itemGo->SetActive(true);
}

void ShopItemView::ClearData()
{
    shopItemInfo = nullptr;
    if (itemGo)
        itemGo->SetActive(false);
}

void ShopItemView::OnClick()
{
    // A free entry is hidden and cannot be clicked by a player, but a scripted click can reach it.
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse)
        return;
    ShopMgr::Instance().SetUseItemId(shopItemInfo->ItemId());
}

} // namespace game
