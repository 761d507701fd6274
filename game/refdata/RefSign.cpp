/*
 * Fills sign-in records from table rows and finds them by day in the shared cacheMap.
 */
#include "game/refdata/RefSign.h"

#include "engine/core/FailWith.h"

namespace game {

RecordTable<std::int32_t, RefSign> RefSign::cacheMap;

std::shared_ptr<const RefSign> RefSign::GetRef(std::int32_t day)
{
    if (auto record = cacheMap.Find(day))
        return record;
    return engine::FailWith<std::shared_ptr<const RefSign>>(nullptr, "error RefSign key:{0}", day);
}

std::string RefSign::GetFirstKeyName() const { return "Day"; }

void RefSign::LoadByLine(const RowMap& _value, int _line)
{
    RefBase::LoadByLine(_value, _line);
    Day = GetInt("Day");
    RewardType = GetEnum<::game::RewardType>("RewardType");
    // A reward of 1000000 is accepted; 1000001 or -1 gives 0 and marks the row failed, so the
    // binder does not store it.
    RewardNum = GetAmount("RewardNum", 0, kMaxReward);
}

} // namespace game
