#pragma once

#include <memory>
#include <utility>

#include "game/refdata/RefModel.h"

namespace game {

// The runtime record of one model row.
class ModelItemInfo {
public:
    explicit ModelItemInfo(std::shared_ptr<const RefModel> _refModel) : refModel(std::move(_refModel)) {}

    std::shared_ptr<const RefModel> refModel;
};

} // namespace game
