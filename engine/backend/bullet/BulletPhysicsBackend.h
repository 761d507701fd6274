#pragma once

#include <memory>

#include "engine/physics/PhysicsBackend.h"

namespace engine {

// The physics backend on Bullet: one discrete dynamics world, stepped exactly once per call.
// Static bounding boxes are recomputed only when a static body is moved.
class BulletPhysicsBackend final : public PhysicsBackend {
public:
    BulletPhysicsBackend();
    BulletPhysicsBackend(const BulletPhysicsBackend&) = delete;
    BulletPhysicsBackend& operator=(const BulletPhysicsBackend&) = delete;
    ~BulletPhysicsBackend() override;

    void SetGravity(Vector3 gravity) override;
    void SetLayerMatrix(const LayerMatrix& matrix) override;
    void SetSolverIterations(int iterations) override;

    void CreateBody(BodyId id, BodyDesc desc) override;
    void UpdateBody(BodyId id, BodyDesc desc) override;
    void DestroyBody(BodyId id) override;

    void SetPose(BodyId id, const Pose& pose) override;
    Pose GetPose(BodyId id) const override;
    Vector3 LinearVelocity(BodyId id) const override;
    void SetLinearVelocity(BodyId id, Vector3 velocity) override;
    Vector3 AngularVelocity(BodyId id) const override;
    void SetAngularVelocity(BodyId id, Vector3 velocity) override;
    void ApplyImpulse(BodyId id, Vector3 impulse) override;
    bool IsSleeping(BodyId id) const override;

    void Step(float dt) override;
    void CollectContacts(std::vector<ContactPair>& out) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
