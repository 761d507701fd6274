/*
 * Fills shop records from table rows and finds them by ItemId in the shared cacheMap.
 */
#include "game/refdata/RefShop.h"

#include "engine/core/FailWith.h"

namespace game {

RecordTable<std::int32_t, RefShop> RefShop::cacheMap;

std::shared_ptr<const RefShop> RefShop::GetRef(std::int32_t itemID)
{
    if (auto record = cacheMap.Find(itemID))
        return record;
    return engine::FailWith<std::shared_ptr<const RefShop>>(nullptr, "error RefShop key:{0}", itemID);
}

std::string RefShop::GetFirstKeyName() const { return "ItemId"; }

void RefShop::LoadByLine(const RowMap& _value, int _line)
{
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    // A missing column here marks the row failed, so Param and Desc get neutral values and the
    // binder leaves the record out.
    UnLockType = GetEnum<::game::UnLockType>("UnLockType");
    Param = GetAmount("Param", 0, kMaxParam);
    Desc = GetString("Desc");
}

} // namespace game
