#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class ShopItemInfo;

// The information panel of a shop item: its unlock description and progress, and an unlock
// button while the item is locked.
class ItemInfoView {
public:
    // Looks up the panel's controls, listens to its two buttons for the panel's life, hides it.
    explicit ItemInfoView(engine::GameObject& _go);
    ItemInfoView(const ItemInfoView&) = delete;
    ItemInfoView& operator=(const ItemInfoView&) = delete;
    ~ItemInfoView();

    // Shows the panel for `_itemInfo`.
    void OpenInfo(ShopItemInfo& _itemInfo);
    // Asks for the unlock; the panel hides when the item unlocked.
    void OnUnLockClick();
    // Hides the panel.
    void OnCloseClick();
    // Whether the panel is shown.
    bool IsOpen() const;

    engine::Ref<engine::GameObject> go;
    ShopItemInfo* itemInfo = nullptr;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnUnLock;
};

} // namespace game
