/*
 * Declares a component that holds one animator reference and a fixed trigger name, and hands that
 * reference to the clone map so that it can be remapped.
 */
#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Fires the camera's shake animation on request.
class CameraShake : public engine::Cloneable<CameraShake> {
public:
    static constexpr std::string_view kShakeTrigger = "CameraShakeTrigger";

    engine::Ref<engine::Animator> CamerShakeAnimator;

    void ShakeCamera();
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
