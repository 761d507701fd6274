#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

// Puts its game object under the physics world's control. A dynamic body (the default) drives
// its Transform; a kinematic one follows its Transform and pushes dynamic bodies aside.
// The colliders of the same object give it its shape; without any it meets nothing.
class Rigidbody final : public Cloneable<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // A force in world space (newtons) acting for one fixed step: the velocity changes at once
    // by force * 0.02 s / mass. Ignored while kinematic or outside a physics world.
    void AddForce(Vector3 force);
    // World-space velocity in units a second (zero while kinematic or outside a physics world).
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians a second about each world axis.
    Vector3 AngularVelocity() const;
    // Ignored while kinematic or outside a physics world; frozen rotations stay frozen.
    void SetAngularVelocity(Vector3 velocity);
    // True while the simulation has put this body to rest (it stayed slow for a while); a
    // contact, a force or a new velocity wakes it. False while kinematic or outside a physics world.
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Changed();

    PhysicsWorld* m_world = nullptr;  // set while the physics world knows this body
    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
};

} // namespace engine
