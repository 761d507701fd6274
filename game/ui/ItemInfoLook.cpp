/*
 * Dresses the information panel for one item, looking its children up afresh on each call, so it
 * holds no state between items.
 */
#include "game/ui/ItemInfoLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progression/ShopItemInfo.h"
#include "game/refdata/RefShop.h"
#include "game/services/Util.h"
#include "game/ui/LookPreview.h"
#include "game/ui/ShopItemLook.h"

namespace game {

// Call it after the progress text has been written, as `ItemInfoView::OpenInfo` does: the backing
// is shown or hidden by whether "Message/process" is empty at this moment, so an earlier call
// would go by the previous item's text.
void ItemInfoLook::Show(const ShopItemInfo& item)
{
    engine::GameObject& panel = GetGameObject();
    if (auto* title = Util::GetChildControl<engine::Text>(panel, "txtTitle"))
        title->SetText(TitleOf(item));
    if (auto* name = Util::GetChildControl<engine::Text>(panel, "txtName"))
        name->SetText(ShopItemLook::NameOf(item));
    if (auto* preview = Util::GetChildControl<LookPreview>(panel, "imgPreview"))
        preview->Show(item.ItemId());
    // A free or unlocked look has no progress; an empty dark pill would read as a fault.
    if (auto* backing = Util::GetChildControl<engine::GameObject>(panel, "Message/imgProcess"))
        if (const auto* process = Util::GetChildControl<engine::Text>(panel, "Message/process"))
            backing->SetActive(!process->GetText().empty());
}

const char* ItemInfoLook::TitleOf(const ShopItemInfo& item)
{
    // The state is tested before the unlock type, so a free look that is already unlocked reads
    // "UNLOCKED" and not "IT'S FREE!". `refShop` is read for locked items alone and must then be
    // set.
    if (item.itemState != ShopItemState::Lock)
        return "UNLOCKED";
    return item.refShop->UnLockType == UnLockType::None ? "IT'S FREE!" : "HOW TO UNLOCK";
}

} // namespace game
