/*
 * Stores each body's description and linear velocity by id and integrates them without looking for
 * contacts. The stored pose is the simulation state itself: SetPose overwrites it, Step advances
 * it and GetPose reads it back. Calls with an unknown id do nothing or return defaults.
 */
#include "engine/physics/SimplePhysicsBackend.h"

#include <utility>

namespace engine {

void SimplePhysicsBackend::CreateBody(BodyId id, BodyDesc desc)
{
    // Reusing an id replaces the old body, and the new one starts at rest.
    m_bodies[id] = Body{std::move(desc), {}};
}

void SimplePhysicsBackend::UpdateBody(BodyId id, BodyDesc desc)
{
    Body* body = Find(id);
    if (!body)
        return;
    // Velocity survives only a dynamic-to-dynamic update; any switch to or from another motion
    // type starts from zero.
    const bool keepVelocity = desc.motion == MotionType::Dynamic && body->desc.motion == MotionType::Dynamic;
    body->desc = std::move(desc);
    if (!keepVelocity)
        body->velocity = {};
}

void SimplePhysicsBackend::SetPose(BodyId id, const Pose& pose)
{
    if (Body* body = Find(id))
        body->desc.pose = pose;
}

Pose SimplePhysicsBackend::GetPose(BodyId id) const
{
    const Body* body = Find(id);
    return body ? body->desc.pose : Pose{};
}

Vector3 SimplePhysicsBackend::LinearVelocity(BodyId id) const
{
    const Body* body = Find(id);
    return body ? body->velocity : Vector3{};
}

void SimplePhysicsBackend::SetLinearVelocity(BodyId id, Vector3 velocity)
{
    Body* body = Find(id);
    if (body && body->desc.motion == MotionType::Dynamic)
        body->velocity = Constrain(body->desc, velocity);
}

void SimplePhysicsBackend::ApplyImpulse(BodyId id, Vector3 impulse)
{
    Body* body = Find(id);
    // The mass check guards the division: an impulse of 0.2 on mass 2 adds 0.1 to the velocity.
    if (body && body->desc.motion == MotionType::Dynamic && body->desc.mass > 0.0f)
        body->velocity = Constrain(body->desc, body->velocity + impulse / body->desc.mass);
}

void SimplePhysicsBackend::Step(float dt)
{
    for (auto& [id, body] : m_bodies) {
        if (body.desc.motion != MotionType::Dynamic)
            continue;
        // Velocity is updated before position, so the first step from rest already moves the body:
        // with gravity -9.81 and dt 0.02, y velocity becomes -0.1962 and y drops by 0.003924.
        if (body.desc.useGravity)
            body.velocity = Constrain(body.desc, body.velocity + m_gravity * dt);
        body.desc.pose.position += body.velocity * dt;
    }
}

SimplePhysicsBackend::Body* SimplePhysicsBackend::Find(BodyId id)
{
    const auto it = m_bodies.find(id);
    return it == m_bodies.end() ? nullptr : &it->second;
}

const SimplePhysicsBackend::Body* SimplePhysicsBackend::Find(BodyId id) const
{
    const auto it = m_bodies.find(id);
    return it == m_bodies.end() ? nullptr : &it->second;
}

// Looks at the position flags only, as bodies here have no rotation to freeze.
Vector3 SimplePhysicsBackend::Constrain(const BodyDesc& desc, Vector3 v)
{
    const auto c = desc.constraints;
    if (HasAny(c, RigidbodyConstraints::FreezePositionX))
        v.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionY))
        v.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionZ))
        v.z = 0.0f;
    return v;
}

} // namespace engine
