#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class ShopItemInfo;

// One entry of the shop list: a copy of the entry template, bound to an item or free (hidden).
// Clicking a usable item's entry makes it the item in use.
class ShopItemView {
public:
    // Takes the entry object and listens to the button at its root for the entry's life.
    explicit ShopItemView(engine::GameObject& _itemGo);
    ShopItemView(const ShopItemView&) = delete;
    ShopItemView& operator=(const ShopItemView&) = delete;
    ~ShopItemView();

    // Binds `itemInfo` and shows the entry.
    void SetData(ShopItemInfo& itemInfo);
    // Unbinds and hides the entry.
    void ClearData();
    // Does nothing: what an entry shows of its item is drawn by the entry's look component.
    void Refresh() {}
    // The click on the entry: a usable item becomes the item in use; others change nothing.
    void OnClick();

    engine::Ref<engine::GameObject> itemGo;
    // The item shown, or nullptr while the entry is free.
    ShopItemInfo* shopItemInfo = nullptr;
    engine::Ref<engine::Button> btnClick;
};

} // namespace game
