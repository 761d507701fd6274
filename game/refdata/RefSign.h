#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/progression/RewardType.h"
#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"

namespace game {

// One day of the sign-in calendar (table "sign", keyed by "Day").
class RefSign : public RefBase {
public:
    std::int32_t Day = 0;
    ::game::RewardType RewardType = ::game::RewardType::Coin;
    std::int32_t RewardNum = 0;  // gold paid when the day is collected
    // A day pays at most this; a larger (or negative) reward is a fault of the table.
    static constexpr std::int32_t kMaxReward = 1'000'000;

    static RecordTable<std::int32_t, RefSign> cacheMap;
    // The day's record, or nullptr (with an error line).
    static std::shared_ptr<const RefSign> GetRef(std::int32_t day);

    std::string GetFirstKeyName() const override;
    void LoadByLine(const RowMap& _value, int _line) override;
};

} // namespace game
