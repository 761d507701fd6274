/*
 * Mirrors the model table as a list of records searched by ItemId, and keeps the chosen id in the
 * store, independent of that list.
 */
#include "game/progression/ModelMgr.h"

#include "engine/storage/KeyValueStore.h"
#include "game/services/LocalSave.h"

namespace game {

static_assert(ModelMgr::USE_MODEL_ID == LocalSave::kUseModelId);

void ModelMgr::InitList()
{
    // Frees the old records, so a pointer obtained from GetItemInfo must not be kept across a
    // rebuild.
    m_itemInfoList.clear();
    m_itemInfoList.reserve(RefModel::cacheMap.Size());
    for (const auto& [modelId, refModel] : RefModel::cacheMap)
        m_itemInfoList.push_back(std::make_unique<ModelItemInfo>(refModel));
}

const ModelItemInfo* ModelMgr::GetItemInfo(int itemId) const
{
    for (const auto& info : m_itemInfoList)
        if (info->refModel->ItemId == itemId)
            return info.get();
    return nullptr;
}

int ModelMgr::UseItemId() const
{
    return LocalSave::Store().GetInt(USE_MODEL_ID, 0);
}

void ModelMgr::SetUseItemId(int itemId)
{
    LocalSave::Store().SetInt(USE_MODEL_ID, itemId);
}

} // namespace game
