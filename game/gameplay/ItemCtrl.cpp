/*
 * Places a fixed set of items along the road and replaces them on a TotalReset message. Init
 * places the first set before registering the handler, and the list of references is what a reset
 * uses to find the old items.
 */
#include "game/gameplay/ItemCtrl.h"

#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/Send.h"

namespace game {

void ItemCtrl::Init()
{
    InitItem();
    InitMsg();
}

void ItemCtrl::InitMsg()
{
    Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&ItemCtrl::TotalReset>(this));
}

void ItemCtrl::ClearMsg()
{
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&ItemCtrl::TotalReset>(this));
}

void ItemCtrl::InitItem()
{
    for (int z = 10; z <= 70; z += 10)
        Place(kModelPrefab, engine::Vector3(0.0f, 1.0f, static_cast<float>(z)));
    for (int z = 15; z <= 75; z += 10)
        Place(kObstaclePrefab, engine::Vector3(0.0f, 0.5f, static_cast<float>(z)));
}

void ItemCtrl::Place(std::string_view prefab, engine::Vector3 position)
{
    // A prefab that does not load is skipped, so the list can hold fewer than the fourteen items
    // asked for.
    const auto loaded = LocalAssetMgr::Instance().Load_Prefab(std::string(prefab));
    if (!loaded)
        return;
    goList.emplace_back(&engine::Instantiate(*loaded, position, engine::Quaternion::Identity()));
}

void ItemCtrl::TotalReset(const Objs&)
{
    // An item may have been destroyed since it was placed, so its reference is checked first.
    for (auto it = goList.rbegin(); it != goList.rend(); ++it)
        if (engine::GameObject* item = it->Get())
            engine::Destroy(*item);
    // InitItem appends, so without this the old references would stay in front of the new ones.
    goList.clear();
    InitItem();
}

} // namespace game
