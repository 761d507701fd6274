/*
 * Keeps a body's settings in the component and passes all motion on to the physics world. OnEnable
 * registers with the current PhysicsWorld, OnDisable unregisters, and in between m_world routes
 * the calls. Setters store the value before calling Changed(), so changes made while unregistered
 * just wait in the fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Copies the settings only; m_world stays null, so the clone counts as unregistered until its own
// OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody>(other),
      m_mass(other.m_mass),
      m_isKinematic(other.m_isKinematic),
      m_useGravity(other.m_useGravity),
      m_constraints(other.m_constraints)
{
}

Rigidbody::~Rigidbody()
{
    if (m_world)
        m_world->Forget(*this);
}

// Zero, negative and NaN masses all fail the comparison and become 1e-6.
void Rigidbody::SetMass(float mass)
{
    // A body without mass would be static and a negative one meaningless.
    m_mass = mass > 1e-6f ? mass : 1e-6f;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (m_isKinematic == kinematic)
        return;
    m_isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use)
{
    if (m_useGravity == use)
        return;
    m_useGravity = use;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    if (m_constraints == constraints)
        return;
    m_constraints = constraints;
    Changed();
}

void Rigidbody::AddForce(Vector3 force)
{
    // The force becomes an impulse over one fixed step: 10 N for 0.02 s is 0.2, which changes a 2
    // kg body's velocity by 0.1.
    if (m_world && !m_isKinematic)
        m_world->ApplyImpulse(*this, force * static_cast<float>(Time::kFixedDeltaTime));
}

Vector3 Rigidbody::Velocity() const
{
    return m_world && !m_isKinematic ? m_world->Velocity(*this) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    if (m_world && !m_isKinematic)
        m_world->SetVelocity(*this, velocity);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return m_world && !m_isKinematic ? m_world->AngularVelocity(*this) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 velocity)
{
    if (m_world && !m_isKinematic)
        m_world->SetAngularVelocity(*this, velocity);
}

bool Rigidbody::IsSleeping() const
{
    return m_world && !m_isKinematic && m_world->IsSleeping(*this);
}

void Rigidbody::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->AddRigidbody(*this);
}

void Rigidbody::OnDisable()
{
    if (m_world)
        m_world->RemoveRigidbody(*this);
}

void Rigidbody::Changed()
{
    if (m_world)
        m_world->RigidbodyChanged(*this);
}

} // namespace engine
