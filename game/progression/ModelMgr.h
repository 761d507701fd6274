#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/progression/ModelItemInfo.h"

namespace game {

// The model choice, and one record per row of the model table (which start-up does not load,
// so the list stays empty in the game).
class ModelMgr : public Singleton<ModelMgr> {
public:
    static constexpr std::string_view USE_MODEL_ID = "UseModelID";

    // Builds the list.
    void Init() { InitList(); }
    // Nothing to undo: the model manager listens to nothing.
    void Clear() {}
    // Rebuilds the list from the model table, in its order.
    void InitList();
    // The first record with that ItemId, or nullptr.
    const ModelItemInfo* GetItemInfo(int itemId) const;

    // The chosen model's id, straight from the store (0 when never chosen); setting it posts
    // nothing.
    int UseItemId() const;
    void SetUseItemId(int itemId);

    const std::vector<std::unique_ptr<ModelItemInfo>>& ItemInfoList() const { return m_itemInfoList; }

private:
    friend class Singleton<ModelMgr>;
    ModelMgr() = default;

    std::vector<std::unique_ptr<ModelItemInfo>> m_itemInfoList;
};

} // namespace game
