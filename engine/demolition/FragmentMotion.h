#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// A point mass that moves its object: velocity under gravity, integrated every frame. The
// built-in body of a fragment when no physics engine is plugged in.
class FragmentMotion : public Cloneable<FragmentMotion> {
public:
    static constexpr float kGravity = -9.81f;

    float Mass() const { return m_mass; }
    // Masses below 1 g are raised to 1 g.
    void SetMass(float kilograms) { m_mass = kilograms < 1e-3f ? 1e-3f : kilograms; }
    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(Vector3 v) { m_velocity = v; }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool on) { m_useGravity = on; }

    // A force held for one fixed step: the velocity changes by force x 0.02 s / mass.
    void AddForce(Vector3 force);

protected:
    void Update() override;

private:
    float m_mass = 1.0f;
    Vector3 m_velocity;
    bool m_useGravity = true;
};

} // namespace engine
