#pragma once

namespace engine {

// Registers the template reader of Animator: clips (a shake or keys) and triggers.
//   {"type": "Animator", "fields": {
//      "clips": [{"name": "Shake", "shake": {"duration": 0.4, "distance": 0.2, "angle": 2, "steps": 8}},
//                {"name": "Bob", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "euler": [0, 0, 5]}]}],
//      "triggers": {"CameraShakeTrigger": "Shake"}}}
void RegisterAnimationComponents();

} // namespace engine
