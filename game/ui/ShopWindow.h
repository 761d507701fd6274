#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/Objs.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/ItemInfoView.h"
#include "game/ui/ShopItemView.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The shop: one entry per shop item, copied from the hidden template "Panel/items/item" and
// reused from one opening to the next. Clicking a usable entry puts that item in use; a locked
// entry's information button opens the panel "InfoPanel" with the unlock description, progress
// and unlock button. The list follows item changes while the window is open.
class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    ShopWindow() = default;
    // A copy is a window of its own: it finds its controls and makes its entries afresh.
    ShopWindow(const ShopWindow& other) : BaseWindowWrapper<ShopWindow>(other) {}

    // Every entry made so far, in list order; never shrunk.
    std::vector<std::unique_ptr<ShopItemView>> itemProxyList;
    engine::Ref<engine::GameObject> itemPrefab;
    // The object whose children are the template and the entries.
    engine::Ref<engine::GameObject> transListParent;
    engine::Ref<engine::Button> btnClose;
    // The item information panel, or none when the template has no "InfoPanel".
    std::unique_ptr<ItemInfoView> itemInfoView;

    // Binds one entry to each shop item, in the shop's order; spare entries are hidden.
    void RefreshList();
    void OnUseItemChange(const Objs& objs);
    void OnUnLockItem(const Objs& objs);
    void OnCloseClick();
    // Opens the information panel for the item of entry `index`, if it is bound.
    void OpenInfoOf(std::size_t index);

protected:
    void InitCtrl() override;
    // Rebuilds the list; a panel left open at the last close is hidden.
    void OnPreOpen() override;
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;

private:
    ShopItemView& EntryAt(std::size_t index);
};

} // namespace game
