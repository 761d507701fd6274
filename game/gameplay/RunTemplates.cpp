#include "game/gameplay/RunTemplates.h"

#include <string>

#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/services/LocalAssetMgr.h"

namespace game {

void RunTemplates::Preload()
{
    LocalAssetMgr& assets = LocalAssetMgr::Instance();
    assets.Load_Prefab(std::string(PlayerCtrl::kPlayerPrefab));
    for (int kind = 1; kind <= 5; ++kind)
        assets.Load_Prefab(std::string(PlayerProxy::kSmashPrefix) + "Soap" + std::to_string(kind));
}

} // namespace game
