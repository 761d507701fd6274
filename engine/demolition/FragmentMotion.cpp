/*
 * Moves an object by its own velocity, which forces and gravity change.
 */
#include "engine/demolition/FragmentMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void FragmentMotion::AddForce(Vector3 force)
{
    m_velocity += force * (static_cast<float>(Time::kFixedDeltaTime) / m_mass);
}

void FragmentMotion::Update()
{
    const float dt = World::Current().GetTime().DeltaTime();
    // Velocity changes before position: from rest, a 0.1 s frame moves -0.0981 vertically.
    if (m_useGravity)
        m_velocity.y += kGravity * dt;
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + m_velocity * dt);
}

} // namespace engine
