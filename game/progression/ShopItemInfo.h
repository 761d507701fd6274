#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/progression/ShopItemState.h"
#include "game/progression/UnLockItemResult.h"
#include "game/refdata/RefShop.h"

namespace game {

// The runtime state of one shop item: locked, unlocked, or the chosen one. The unlock is stored
// per item; the choice is ShopMgr's UseItemId.
class ShopItemInfo {
public:
    static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";
    static constexpr std::string_view NEW_ITEM_KEY = "NewItemId";

    // Keeps the row and computes the state at once.
    explicit ShopItemInfo(std::shared_ptr<const RefShop> _refShop);

    // Recomputes the state from the stored unlock flag and the chosen item.
    void Refresh();
    // Stores the unlock, refreshes and posts UnLockItemSuccess with the new state.
    void UnLock();
    // Whether the item is unlocked, not chosen, and still counts as new.
    bool HasNewItem() const;
    // The unlock description: Desc with {0} filled in (gold needed, or the task's target).
    std::string GetDesc() const;
    // The progress towards the unlock, current value green when met and red otherwise: "<color=
    // #00FF00>120</color>/100". Empty for items without a condition.
    std::string GetProgress() const;
    // Whether the unlock condition holds now.
    bool CanUnLock() const;
    // The shop's unlock request: Unlocked if not locked, Fail if the condition does not hold,
    // else posts TryUnLockItem (which unlocks the item before this returns) and answers Success.
    UnLockItemResult TryUnLockItem();

    int ItemId() const { return refShop->ItemId; }

    std::shared_ptr<const RefShop> refShop;
    ShopItemState itemState = ShopItemState::Lock;

private:
    // Desc with {0} replaced by `value`; a Desc that is no valid format text is shown unchanged.
    std::string FormatDesc(int value) const;
};

} // namespace game
