/*
 * Draws a shop entry from its item: the state picks the background colour, the caption and the
 * badges, while the item id picks the preview and the name. Show does the whole drawing and finds
 * the children again on each call, so only the state last shown is kept between calls. It has to
 * be called again after an item changes, because nothing here listens for changes.
 */
#include "game/ui/ShopItemLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BladeLook.h"
#include "game/progression/ModelMgr.h"
#include "game/progression/ShopItemInfo.h"
#include "game/services/Util.h"
#include "game/ui/LookPreview.h"
#include "game/ui/UnlockText.h"

namespace game {

void ShopItemLook::Show(const ShopItemInfo& item)
{
    m_shown = item.itemState;
    engine::GameObject& entry = GetGameObject();
    if (auto* background = entry.GetComponent<engine::Image>())
        background->SetColor(ColorOf(m_shown));
    if (auto* preview = Util::GetChildControl<LookPreview>(entry, "imgPreview"))
        preview->Show(item.ItemId());
    SetChildText("txtName", NameOf(item));
    const bool locked = m_shown == ShopItemState::Lock;
    // An item that is not locked gets a default UnlockText, so the text of an earlier locked
    // showing is overwritten.
    const UnlockText unlock = locked ? UnlockText::For(item) : UnlockText{};
    SetChildText("txtUnlock", unlock.what);
    // Progress replaces the caption only when there is some; a locked item with empty progress
    // reads "LOCKED".
    SetChildText("txtState", locked && !unlock.progress.empty() ? unlock.progress : StateCaption(m_shown));
    SetChildActive("imgLock", m_shown == ShopItemState::Lock);
    SetChildActive("imgInUse", m_shown == ShopItemState::InUse);
    SetChildActive("btnInfo", m_shown == ShopItemState::Lock);
}

engine::Button* ShopItemLook::InfoButton() const
{
    return Util::GetChildControl<engine::Button>(GetGameObject(), "btnInfo");
}

std::string ShopItemLook::NameOf(const ShopItemInfo& item)
{
    // An empty name counts as no name at both steps, so an item with id 0 that neither table names
    // becomes "LOOK 1".
    if (std::string name = BladeLook::Name(item.ItemId()); !name.empty())
        return name;
    if (const ModelItemInfo* model = ModelMgr::Instance().GetItemInfo(item.ItemId());
        model && model->refModel && !model->refModel->ItemName.empty())
        return model->refModel->ItemName;
    // Looks count from 1 for the player; the ids count from 0.
    return "LOOK " + std::to_string(item.ItemId() + 1);
}

const char* ShopItemLook::StateCaption(ShopItemState state)
{
    switch (state) {
    case ShopItemState::InUse:
        return "IN USE";
    case ShopItemState::CanUse:
        return "TAP TO USE";
    case ShopItemState::Lock:
        break;
    }
    // Lock and any value outside the enumerators end here, so an unknown state reads as locked.
    return "LOCKED";
}

engine::Color ShopItemLook::ColorOf(ShopItemState state) const
{
    switch (state) {
    case ShopItemState::InUse:
        return inUseColor;
    case ShopItemState::CanUse:
        return canUseColor;
    case ShopItemState::Lock:
        break;
    }
    // Falls back as StateCaption does, which keeps colour and caption in agreement.
    return lockColor;
}

void ShopItemLook::SetChildText(const char* path, const std::string& text) const
{
    if (auto* label = Util::GetChildControl<engine::Text>(GetGameObject(), path))
        label->SetText(text);
}

void ShopItemLook::SetChildActive(const char* path, bool active) const
{
    if (auto* child = Util::GetChildControl<engine::GameObject>(GetGameObject(), path))
        child->SetActive(active);
}

} // namespace game
