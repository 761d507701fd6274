/*
 * Fills model records from table rows and finds them by key in the shared cacheMap.
 */
#include "game/refdata/RefModel.h"

#include "engine/core/FailWith.h"

namespace game {

RecordTable<std::int32_t, RefModel> RefModel::cacheMap;

std::shared_ptr<const RefModel> RefModel::GetRef(std::int32_t itemID)
{
    // Records are stored under the ModelId column named by GetFirstKeyName, so itemID is matched
    // against ModelId, not the ItemId field.
    if (auto record = cacheMap.Find(itemID))
        return record;
    return engine::FailWith<std::shared_ptr<const RefModel>>(nullptr, "error RefModel key:{0}", itemID);
}

std::string RefModel::GetFirstKeyName() const { return "ModelId"; }

void RefModel::LoadByLine(const RowMap& _value, int _line)
{
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    ItemName = GetString("ItemName");
    Distance = GetInt("Distance");
    Increase = GetInt("Increase");
}

} // namespace game
