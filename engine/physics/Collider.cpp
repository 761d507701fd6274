/*
 * Passes a collider's enabling, edits, disabling and destruction on to the physics world, using
 * m_world, which the world itself sets and clears, to skip the call while the collider is not
 * registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The copy's m_world stays null: the world knows only the original until the copy is enabled.
Collider::Collider(const Collider& other)
    : Component(other), m_isTrigger(other.m_isTrigger), m_center(other.m_center)
{
}

Collider::~Collider()
{
    if (m_world)
        m_world->Forget(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center)
{
    m_center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return GetGameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->AddCollider(*this);
}

void Collider::OnDisable()
{
    if (m_world)
        m_world->RemoveCollider(*this);
}

void Collider::ShapeChanged()
{
    if (m_world)
        m_world->ColliderChanged(*this);
}

} // namespace engine
