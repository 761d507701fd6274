#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"
#include "game/core/Singleton.h"
#include "game/progression/GoldAccess.h"
#include "game/progression/ShopItemInfo.h"
#include "game/services/Objs.h"

namespace game {

// The shop: one ShopItemInfo per row of the shop table, and the chosen item. Task items unlock
// when their task completes; the others when the shop window asks for it.
class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr std::string_view USE_ITEM_ID = "UseItemID";

    // Builds the list and listens for unlock requests and task completions.
    void Init();
    // Stops listening to both.
    void Clear();
    // Rebuilds the list from the shop table, in its order.
    void InitList();

    // The chosen item's id, from the store (0 when never chosen).
    int UseItemId() const;
    // Stores the choice, recomputes every item's state (so the old choice reads CanUse again)
    // and posts UseItemChange with the id.
    void SetUseItemId(int itemId);

    // Handler of TryUnLockItem: [0] int, the item id.
    void OnUnLockItem(const Objs& objs);
    // Unlocks the item when its condition holds; an unknown id or an unmet condition is an
    // error line and changes nothing.
    void TryUnLockItem(int itemId);
    // The first item with that id, or nullptr.
    ShopItemInfo* GetItemInfo(int itemId) const;
    // Handler of TaskComplete: [0] int, the task id. Unlocks every Task item bound to it.
    void OnTaskComplete(const Objs& objs);
    // Whether any item counts as new.
    bool HasNewItem() const;

    const std::vector<std::unique_ptr<ShopItemInfo>>& ItemInfoList() const { return m_itemInfoList; }

    // The player's gold, through the seam start-up sets; see GoldAccess.
    int Gold() const { return m_gold.Gold(); }
    void SetGoldAccess(GoldAccess access) { m_gold = std::move(access); }

    // Whether start-up has run Init; before it the state report has no shop to show.
    bool Initialised() const { return m_initialised; }
    // The shop for the state report: {inUse, useModelId, items: [{id, state}]}, state by name.
    engine::JsonValue StateJson() const;

private:
    friend class Singleton<ShopMgr>;
    ShopMgr() = default;

    std::vector<std::unique_ptr<ShopItemInfo>> m_itemInfoList;
    GoldAccess m_gold;
    bool m_initialised = false;
};

} // namespace game
