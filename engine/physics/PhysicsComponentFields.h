#pragma once

namespace engine {

// Registers the template readers of Rigidbody, BoxCollider, SphereCollider and CapsuleCollider:
//   {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": true, "useGravity": false,
//                                    "constraints": ["FreezeRotation", "FreezePositionY"]}}
//   {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": true}}
//   {"type": "SphereCollider", "fields": {"radius": 0.5}}
//   {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2, "direction": 1}}
// Every field is optional.
void RegisterPhysicsComponents();

} // namespace engine
