#include "game/automation/RoadPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"

namespace game {
namespace {

struct Box {
    float minY, maxY, minZ, maxZ;
};

std::optional<Box> ColliderBox(const engine::GameObject& object)
{
    const engine::BoxCollider* box = object.GetComponent<engine::BoxCollider>();
    if (!box)
        return std::nullopt;
    const engine::Transform& t = object.GetTransform();
    const engine::Vector3 center = t.TransformPoint(box->Center());
    const engine::Vector3 half = engine::Vector3::Scale(box->Size(), t.LossyScale()) * 0.5f;
    return Box{center.y - half.y, center.y + half.y, center.z - half.z, center.z + half.z};
}

// A soap block is what it shows: its trigger reaches ahead of it, so the swap comes early.
std::optional<Box> MeshBox(const engine::GameObject& object)
{
    engine::Bounds bounds;
    for (const engine::MeshRenderer* mesh : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        bounds.Encapsulate(mesh->WorldBounds());
    if (bounds.IsEmpty())
        return std::nullopt;
    return Box{bounds.min.y, bounds.max.y, bounds.min.z, bounds.max.z};
}

// How the row's blades and bar sit around its position, from the contact object's collider.
struct RowShape {
    float bottom = -1.4f;  // below the row's y
    float top = 0.2f;      // above it
    float halfDepth = 0.15f;
};

RowShape ShapeOf(const engine::GameObject& row)
{
    RowShape shape;
    const PlayerProxy* proxy = row.GetComponentInChildren<PlayerProxy>(true);
    const auto box = proxy ? ColliderBox(proxy->GetGameObject()) : std::nullopt;
    if (!box)
        return shape;
    const engine::Vector3 at = row.GetTransform().Position();
    shape.bottom = box->minY - at.y;
    shape.top = box->maxY - at.y;
    shape.halfDepth = (box->maxZ - box->minZ) * 0.5f;
    return shape;
}

// Road the row covers while its height tween moves it `share` of the way between its two heights
// (the tween eases out: fast first, slow at the end).
float TravelFor(float share)
{
    const float s = std::clamp(share, 0.0f, 1.0f);
    const PlayerCtrl& player = PlayerCtrl::Instance();
    return player.MoveSpeed() * PlayerCtrl::kMoveTweenTime * (1.0f - std::sqrt(1.0f - s));
}

// The share of the way down (from up) the row must move for its blades to reach `y` with the
// edge at `offset` from the row's position; the way back up is the rest.
float ShareDownTo(float y, float offset)
{
    return (PlayerCtrl::kHighY - (y - offset)) / (PlayerCtrl::kHighY - PlayerCtrl::kLowY);
}

// A block is cut by a row whose blades reach into its lowest pieces from its near edge until
// the row has passed its far edge.
RoadPlan::Need SoapNeed(const Box& soap, const RowShape& row)
{
    const float down = ShareDownTo(soap.minY + RoadPlan::kSoapDepth, row.bottom);
    return {soap.minZ - row.halfDepth - TravelFor(down) - RoadPlan::kInputLatency - RoadPlan::kSafety,
            soap.maxZ + row.halfDepth - TravelFor(1.0f - down) - RoadPlan::kInputLatency + RoadPlan::kSafety, true,
            false};
}

// A low obstacle is passed over: the rising blades must clear its top before the row reaches it,
// and the row may go down once the falling blades would meet it behind the row.
RoadPlan::Need PassOverNeed(const Box& obstacle, const RowShape& row)
{
    const float down = ShareDownTo(obstacle.maxY, row.bottom);
    return {obstacle.minZ - row.halfDepth - TravelFor(1.0f - down) - RoadPlan::kInputLatency - RoadPlan::kSafety,
            obstacle.maxZ + row.halfDepth - TravelFor(down) - RoadPlan::kInputLatency + RoadPlan::kSafety, false,
            true};
}

// A high obstacle is ducked under: the bar must be below its bottom before the row reaches it
// and may rise once the rising bar would meet it behind the row.
RoadPlan::Need DuckUnderNeed(const Box& obstacle, const RowShape& row)
{
    const float down = ShareDownTo(obstacle.minY, row.top);
    return {obstacle.minZ - row.halfDepth - TravelFor(down) - RoadPlan::kInputLatency - RoadPlan::kSafety,
            obstacle.maxZ + row.halfDepth - TravelFor(1.0f - down) - RoadPlan::kInputLatency + RoadPlan::kSafety, true,
            true};
}

} // namespace

std::vector<RoadPlan::Need> RoadPlan::Needs(const engine::GameObject& row, const engine::GameObject& level)
{
    const RowShape shape = ShapeOf(row);
    const float raisedBottom = PlayerCtrl::kHighY + shape.bottom;
    std::vector<Need> needs;
    const engine::Transform& items = level.GetTransform();
    for (int i = 0; i < items.ChildCount(); ++i) {
        const engine::GameObject& item = items.GetChild(i)->GetGameObject();
        // A swapped block stays in place, switched off: its cuttable copy is not read twice.
        if (item.CompareTag("ChangeTrigger")) {
            if (const auto box = MeshBox(item))
                needs.push_back(SoapNeed(*box, shape));
        } else if (item.CompareTag("obstacle") && item.ActiveInHierarchy()) {
            if (const auto box = ColliderBox(item))
                needs.push_back(box->minY < raisedBottom ? PassOverNeed(*box, shape) : DuckUnderNeed(*box, shape));
        }
    }
    std::sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.start < b.start; });
    return needs;
}

std::vector<RoadPlan::Switch> RoadPlan::Switches(const std::vector<Need>& needs)
{
    const float speed = PlayerCtrl::Instance().MoveSpeed();
    const auto lead = [speed](const Need& need) { return speed * (need.obstacle ? kObstacleLead : kSoapLead); };
    std::vector<Switch> switches;
    // The need that holds the row at its current height and ends last; none before the first.
    const Need* holding = nullptr;
    for (const Need& need : needs) {
        const bool low = holding && holding->low;
        if (need.low == low) {
            if (!holding || need.end > holding->end)
                holding = &need;
            continue;
        }
        float z = need.start - lead(need);
        if (holding) {
            const float room = need.start - holding->end;
            const float both = lead(*holding) + lead(need);
            if (room < both)
                z = holding->end + room * lead(*holding) / both;
        }
        switches.push_back({z, need.low});
        holding = &need;
    }
    return switches;
}

} // namespace game
