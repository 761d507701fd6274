/*
 * Passes a shake request on as an animator trigger; with no animator referenced it logs a warning
 * and returns, so callers need not check first.
 */
#include "game/gameplay/CameraShake.h"

#include "engine/core/Log.h"

namespace game {

void CameraShake::ShakeCamera()
{
    engine::Animator* animator = CamerShakeAnimator.Get();
    if (!animator) {
        engine::Log::Warning("CameraShake: no animator to shake");
        return;
    }
    animator->SetTrigger(kShakeTrigger);
}

void CameraShake::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(CamerShakeAnimator);
}

} // namespace game
