#include "game/automation/Autopilot.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PointerInput.h"
#include "game/core/LevelCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"

namespace game {
namespace {

// Where an item lies along the road and how low it reaches, from its collider.
struct Extent {
    float nearZ;
    float farZ;
    float bottomY;
};

std::optional<Extent> ExtentOf(const engine::GameObject& item)
{
    const engine::BoxCollider* box = item.GetComponent<engine::BoxCollider>();
    if (!box)
        return std::nullopt;
    const engine::Transform& t = item.GetTransform();
    const engine::Vector3 center = t.TransformPoint(box->Center());
    const engine::Vector3 half = engine::Vector3::Scale(box->Size(), t.LossyScale()) * 0.5f;
    return Extent{center.z - half.z, center.z + half.z, center.y - half.y};
}

bool IsSoap(const engine::GameObject& item)
{
    return item.CompareTag("ChangeTrigger") || item.CompareTag("Check");
}

} // namespace

Autopilot::Autopilot(engine::World& world) : m_world(world)
{
    m_hook = m_world.AddStageHook(engine::FrameStage::Input, [this] { Step(); });
}

Autopilot::~Autopilot()
{
    m_world.RemoveStageHook(m_hook);
}

void Autopilot::SetEnabled(bool enabled)
{
    if (m_enabled && !enabled && m_held)
        engine::PointerInput::Current().QueueRelease();
    m_enabled = enabled;
    m_held = false;
}

void Autopilot::NewRun()
{
    m_mostBlades = 0;
    m_low = false;
}

void Autopilot::Step()
{
    const PlayerCtrl& player = PlayerCtrl::Instance();
    const engine::GameObject* row = player.Player();
    if (const PlayerProxy* proxy = player.Proxy())
        m_mostBlades = std::max(m_mostBlades, proxy->blade);
    if (!m_enabled)
        return;
    const bool want = row && player.canMove && player.curMode == PlayerMode::run && WantLow(*row);
    if (want == m_held)
        return;
    // The press lands where the previous one did; the game reads only down and up.
    if (want)
        engine::PointerInput::Current().QueuePress();
    else
        engine::PointerInput::Current().QueueRelease();
    m_held = want;
}

bool Autopilot::WantLow(const engine::GameObject& row)
{
    const engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
    if (!level)
        return false;
    const float front = row.GetTransform().Position().z;
    const engine::Transform& items = level->GetTransform();
    float nearest = 1e9f;
    for (int i = 0; i < items.ChildCount(); ++i) {
        const engine::GameObject& item = items.GetChild(i)->GetGameObject();
        if (!item.ActiveInHierarchy() || (!IsSoap(item) && !item.CompareTag("obstacle")))
            continue;
        const auto extent = ExtentOf(item);
        if (!extent || extent->farZ + kHoldAfter < front || extent->nearZ - kLookAhead > front)
            continue;  // behind the row, or not near yet
        if (extent->nearZ < nearest) {
            nearest = extent->nearZ;
            m_low = IsSoap(item) || extent->bottomY >= kRaisedRowBottom;
        }
    }
    return m_low;
}

} // namespace game
