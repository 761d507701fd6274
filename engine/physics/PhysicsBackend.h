#pragma once

#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The simulation under a PhysicsWorld: bodies by id, one fixed step at a time, and the pairs
// that touch after it. PhysicsWorld keeps it in step with the scene; game code never sees it.
//
// Pairing rule every backend follows: two static bodies never pair, nor two kinematic solid
// bodies; every other pair meets when the layer matrix lets their layers meet.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual void SetGravity(Vector3 gravity) = 0;
    virtual void SetLayerMatrix(const LayerMatrix& matrix) = 0;
    // Passes the contact solver makes each step (at least 1): more settle stacks better and cost
    // more.
    virtual void SetSolverIterations(int iterations) = 0;

    // Adds a body under a fresh id chosen by the caller. Taken by value: callers pass a
    // description built for the call, and the backend keeps it without a copy.
    virtual void CreateBody(BodyId id, BodyDesc desc) = 0;
    // Rebuilds a body's shapes and settings in place; its velocity is kept when it stays dynamic.
    virtual void UpdateBody(BodyId id, BodyDesc desc) = 0;
    virtual void DestroyBody(BodyId id) = 0;

    // Moves a body (a static or kinematic one follows, a dynamic one is teleported).
    virtual void SetPose(BodyId id, const Pose& pose) = 0;
    virtual Pose GetPose(BodyId id) const = 0;
    virtual Vector3 LinearVelocity(BodyId id) const = 0;
    virtual void SetLinearVelocity(BodyId id, Vector3 velocity) = 0;
    virtual Vector3 AngularVelocity(BodyId id) const = 0;
    // Sets a dynamic body's spin (waking it); others, and backends that do not rotate, ignore it.
    virtual void SetAngularVelocity(BodyId id, Vector3 velocity) = 0;
    // Changes a dynamic body's velocity by impulse / mass at once (waking it); others ignore it.
    virtual void ApplyImpulse(BodyId id, Vector3 impulse) = 0;
    // Whether the simulation has put a dynamic body to rest until something wakes it; false for
    // other bodies and unknown ids.
    virtual bool IsSleeping(BodyId id) const = 0;

    // Advances the simulation by exactly one step of `dt` seconds.
    virtual void Step(float dt) = 0;
    // Appends the pairs touching (distance <= 0) after the last step, each once, in any order.
    virtual void CollectContacts(std::vector<ContactPair>& out) const = 0;
};

} // namespace engine
