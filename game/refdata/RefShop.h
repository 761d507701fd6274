#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/progression/UnLockType.h"
#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"

namespace game {

// One shop item and how it unlocks (table "shop", keyed by "ItemId").
class RefShop : public RefBase {
public:
    std::int32_t ItemId = 0;
    ::game::UnLockType UnLockType = ::game::UnLockType::None;
    // Gold: the gold the player must hold. Task: the TaskId that must be complete.
    std::int32_t Param = 0;
    // Gold held or a task id: never negative, and no price beyond this.
    static constexpr std::int32_t kMaxParam = 1'000'000'000;
    // A format text; {0} takes Param (Gold) or the task's Condition (Task).
    std::string Desc;

    static RecordTable<std::int32_t, RefShop> cacheMap;
    // The item's record, or nullptr (with an error line).
    static std::shared_ptr<const RefShop> GetRef(std::int32_t itemID);

    std::string GetFirstKeyName() const override;
    void LoadByLine(const RowMap& _value, int _line) override;
};

} // namespace game
