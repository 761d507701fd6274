#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"

namespace game {

// One model (table "model", keyed by "ModelId", which is not read into a field). Start-up does
// not load this table.
class RefModel : public RefBase {
public:
    std::int32_t ItemId = 0;  // matched by the model choice
    std::string ItemName;
    std::int32_t Distance = 0;
    std::int32_t Increase = 0;

    static RecordTable<std::int32_t, RefModel> cacheMap;
    // The model's record, or nullptr (with an error line).
    static std::shared_ptr<const RefModel> GetRef(std::int32_t itemID);

    std::string GetFirstKeyName() const override;
    void LoadByLine(const RowMap& _value, int _line) override;
};

} // namespace game
