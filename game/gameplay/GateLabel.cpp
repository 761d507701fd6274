/*
 * Asks RunEffects for a text on start and destroys that text with the gate, checking the reference
 * before each use.
 */
#include "game/gameplay/GateLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/RunEffects.h"

namespace game {

void GateLabel::Start()
{
    m_label = &RunEffects::Instance()->AddGateLabel(*this);
}

void GateLabel::Light()
{
    // Set before the label is looked up, so Lit() is true even when there is no text to light.
    m_lit = true;
    if (engine::Text* label = m_label.Get())
        RunEffects::LightLabel(*label);
}

void GateLabel::OnDestroy()
{
    if (engine::Text* label = m_label.Get())
        engine::Destroy(label->GetGameObject());
}

} // namespace game
