/*
 * Keeps one placed road and converts the row's world Z into a share of the run. InitRoad fills the
 * road and finish refs, SetRoadLength measures from where the player stands at that moment, and
 * SetProgress divides by that measure, so they have to run in this order. Without a finish line
 * the length is 0 and progress keeps its last value.
 */
#include "game/gameplay/RoadCtrl.h"

#include <algorithm>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/Send.h"
#include "game/services/Util.h"

namespace game {

void RoadCtrl::Init()
{
    InitRoad();
    InitMsg();
}

void RoadCtrl::InitRoad()
{
    // Cleared before loading, so that a failed load leaves no ref to the previous road.
    road = nullptr;
    finish = nullptr;
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab(std::string(kRoadPrefab));
    if (!prefab)
        return;
    engine::GameObject& placed = engine::Instantiate(*prefab, engine::Vector3::Zero(), engine::Quaternion::Identity());
    road = &placed;
    finish = Util::GetChildControl<engine::GameObject>(placed, kFinishPath);
}

void RoadCtrl::InitMsg()
{
    Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&RoadCtrl::TotalReset>(this));
}

void RoadCtrl::ClearMsg()
{
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&RoadCtrl::TotalReset>(this));
}

void RoadCtrl::TotalReset(const Objs&)
{
    // Only the road is renewed; roadLength keeps its old value until SetRoadLength runs again.
    if (engine::GameObject* old = road.Get())
        engine::Destroy(*old);
    InitRoad();
}

engine::Transform* RoadCtrl::Finish() const
{
    engine::GameObject* line = finish.Get();
    return line ? &line->GetTransform() : nullptr;
}

void RoadCtrl::SetRoadLength()
{
    const engine::Transform* line = Finish();
    roadLength = line ? line->Position().z - PlayerCtrl::Instance().GetPlayerPos().z : 0.0f;
}

bool RoadCtrl::FarPastTheFinish(float playerZ) const
{
    const engine::Transform* line = Finish();
    return line && playerZ - line->Position().z > kOverrun;
}

float RoadCtrl::ProgressOf(float length, float finishZ, float playerZ)
{
    if (length == 0.0f)
        return playerZ >= finishZ ? 1.0f : 0.0f;
    // With length 100, the line at 110 and the row at 35, this gives (100 - 110 + 35) / 100 =
    // 0.25.
    return std::clamp((length - finishZ + playerZ) / length, 0.0f, 1.0f);
}

void RoadCtrl::SetProgress(float playerZ)
{
    const engine::Transform* line = Finish();
    if (!line)
        return;  // a road without its finish line has no progress to show
    progress = ProgressOf(roadLength, line->Position().z, playerZ);
    if (m_progressView)
        m_progressView(progress);
}

} // namespace game
