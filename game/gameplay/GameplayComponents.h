#pragma once

namespace game {

// Registers the template readers of the run's components: PlayerProxy, LittleCubeProxy,
// OnDisableHelper, DisableHelper, CameraCtrl and CameraShake ({"CamerShakeAnimator": "path"}).
// Their state starts afresh in every run, so only CameraShake has a field.
void RegisterGameplayComponents();

} // namespace game
