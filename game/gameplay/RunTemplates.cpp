/*
 * Loads the row prefab and the five numbered soap templates through LocalAssetMgr, either at once
 * or spread over frames.
 */
#include "game/gameplay/RunTemplates.h"

#include <string>
#include <vector>

#include "engine/routine/Wait.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

std::vector<std::string> TemplateNames()
{
    std::vector<std::string> names{std::string(PlayerCtrl::kPlayerPrefab)};
    // Gives the prefix followed by Soap1 up to Soap5.
    for (int kind = 1; kind <= 5; ++kind)
        names.push_back(std::string(PlayerProxy::kSmashPrefix) + "Soap" + std::to_string(kind));
    return names;
}

} // namespace

void RunTemplates::Preload()
{
    for (const std::string& name : TemplateNames())
        LocalAssetMgr::Instance().Load_Prefab(name);
}

engine::Routine RunTemplates::PreloadOverFrames()
{
    for (const std::string& name : TemplateNames()) {
        // Waiting before each load keeps two templates from being loaded in the same frame.
        co_await engine::WaitForNextFrame{};
        LocalAssetMgr::Instance().Load_Prefab(name);
    }
}

} // namespace game
