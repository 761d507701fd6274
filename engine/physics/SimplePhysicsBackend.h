#pragma once

#include <map>

#include "engine/physics/PhysicsBackend.h"

namespace engine {

// A physics backend without collision: dynamic bodies fall under gravity, take impulses and
// honour their freeze constraints; nothing ever touches. For tests and runs without a physics
// library.
class SimplePhysicsBackend final : public PhysicsBackend {
public:
    void SetGravity(Vector3 gravity) override { m_gravity = gravity; }
    void SetLayerMatrix(const LayerMatrix&) override {}
    void SetSolverIterations(int) override {}

    void CreateBody(BodyId id, BodyDesc desc) override;
    void UpdateBody(BodyId id, BodyDesc desc) override;
    void DestroyBody(BodyId id) override { m_bodies.erase(id); }

    void SetPose(BodyId id, const Pose& pose) override;
    Pose GetPose(BodyId id) const override;
    Vector3 LinearVelocity(BodyId id) const override;
    void SetLinearVelocity(BodyId id, Vector3 velocity) override;
    Vector3 AngularVelocity(BodyId) const override { return {}; }
    void SetAngularVelocity(BodyId, Vector3) override {}  // bodies here never turn
    void ApplyImpulse(BodyId id, Vector3 impulse) override;
    // Nothing here ever comes to rest.
    bool IsSleeping(BodyId) const override { return false; }

    void Step(float dt) override;
    void CollectContacts(std::vector<ContactPair>&) const override {}

private:
    struct Body {
        BodyDesc desc;
        Vector3 velocity;
    };

    Body* Find(BodyId id);
    const Body* Find(BodyId id) const;
    static Vector3 Constrain(const BodyDesc& desc, Vector3 v);

    std::map<BodyId, Body> m_bodies;
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
};

} // namespace engine
