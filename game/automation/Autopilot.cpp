/*
 * Plays a run by queueing pointer presses and releases from a hook in the input stage. Each Step
 * plans once per row, then compares the row's z with m_nextZ, the delayed place of the next
 * switch. m_held mirrors the pointer state last queued, and Touch keeps the two in step.
 */
#include "game/automation/Autopilot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/PointerInput.h"
#include "game/core/LevelCtrl.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"

namespace game {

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
    // The release must be queued before m_held is cleared, or the pointer would stay down with
    // nothing left to lift it.
    if (m_enabled && !enabled && m_held)
        engine::PointerInput::Current().QueueRelease();
    m_enabled = enabled;
    m_held = false;
    m_plannedRow = nullptr;
}

void Autopilot::NewRun()
{
    m_mostBlades = 0;
    m_plannedRow = nullptr;
}

// Blades are counted even while the bot is off, so the report also covers runs it does not play.
void Autopilot::Step()
{
    const PlayerCtrl& player = PlayerCtrl::Instance();
    const engine::GameObject* row = player.Player();
    if (const PlayerProxy* proxy = player.Proxy())
        m_mostBlades = std::max(m_mostBlades, proxy->blade);
    // Forgetting a vanished row makes the next one get its own plan, even at the same address.
    if (!row)
        m_plannedRow = nullptr;
    if (!m_enabled)
        return;
    if (!row || !player.canMove || player.curMode != PlayerMode::run) {
        Touch(false);
        return;
    }
    if (row != m_plannedRow)
        Plan(*row);
    // Switches that would not change the height are passed over; one change a frame at most.
    while (m_next < m_switches.size() && m_switches[m_next].low == m_held) {
        ++m_next;
        DrawNextSwitch();
    }
    if (m_next < m_switches.size() && row->GetTransform().Position().z >= m_nextZ) {
        Touch(m_switches[m_next].low);
        ++m_next;
        DrawNextSwitch();
    }
}

void Autopilot::Plan(const engine::GameObject& row)
{
    m_plannedRow = &row;
    m_switches.clear();
    if (const engine::GameObject* level = LevelCtrl::Instance().levelGo.Get())
        m_switches = RoadPlan::Build(row, *level);
    // Switches behind the row are past; what the row should be now is the last of them.
    const float z = row.GetTransform().Position().z;
    m_next = 0;
    bool low = false;
    // With switches low at 10, up at 20 and low at 30, a row at z 22 ends with low false and
    // m_next on the switch at 30.
    while (m_next < m_switches.size() && m_switches[m_next].z <= z)
        low = m_switches[m_next++].low;
    Touch(low);
    DrawNextSwitch();
}

void Autopilot::DrawNextSwitch()
{
    if (m_next >= m_switches.size())
        return;
    // Seconds become road through the move speed: 0.1 s late at 6 units/s moves the switch 0.6
    // units on. Noise can be negative, so a switch may also come early.
    double late = m_skill.reaction;
    if (m_skill.sigma > 0)
        late += m_skill.sigma * m_noise.Gaussian();
    m_nextZ = m_switches[m_next].z + static_cast<float>(late) * PlayerCtrl::Instance().MoveSpeed();
}

// The press lands where the previous one did; the game reads only down and up.
void Autopilot::Touch(bool down)
{
    // Repeated requests for the same state queue nothing, so presses and releases strictly
    // alternate.
    if (down == m_held)
        return;
    if (down)
        engine::PointerInput::Current().QueuePress();
    else
        engine::PointerInput::Current().QueueRelease();
    m_held = down;
}

} // namespace game
