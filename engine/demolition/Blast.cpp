/*
 * Turns a blast into one force per fragment. Explode either starts a routine that calls it again
 * after the delay, or collects the active fragments in reach and then pushes them, so no force is
 * added during the scene walk.
 */
#include "engine/demolition/Blast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/demolition/Fragment.h"
#include "engine/demolition/FragmentPhysics.h"

namespace engine {
namespace {

Routine ExplodeLater(Ref<Blast> blast, double delay)
{
    co_await WaitForSeconds{delay};
    // The Ref is empty if the blast was destroyed during the wait, and then nothing happens.
    if (Blast* b = blast.Get())
        b->Explode(0.0f);
}

} // namespace

Vector3 Blast::Centre() const
{
    return GetTransform().TransformPoint(m_offset);
}

int Blast::Explode(float delay)
{
    if (delay > 0.0f) {
        World::Current().Routines().Start(ExplodeLater(Ref<Blast>(this), delay), "Blast", this);
        return 0;
    }
    const Vector3 centre = Centre();
    std::vector<GameObject*> inReach;
    World::Current().Scenes().ForEachLoadedScene([&](Scene& scene) {
        scene.ForEachObject([&](GameObject& object) {
            if (object.IsAlive() && object.ActiveInHierarchy() && object.GetComponent<Fragment>() &&
                Vector3::Distance(object.GetTransform().Position(), centre) <= m_radius)
                inReach.push_back(&object);
        });
    });
    FragmentPhysics& physics = FragmentPhysics::Current();
    for (GameObject* object : inReach) {
        const Vector3 away = object->GetTransform().Position() - centre;
        const float distance = away.Magnitude();
        // A fragment at the centre has no direction away from it, so it goes up.
        const Vector3 direction = distance > 1e-5f ? away / distance : Vector3::Up();
        // With radius 3 and strength 8, a fragment 1.5 away gets 8 * (1 - 0.5) = 4. The radius
        // test avoids dividing by zero.
        const float speed = m_radius > 0.0f ? m_strength * (1.0f - distance / m_radius) : 0.0f;
        const float mass = object->GetComponent<Fragment>()->Mass();
        // The force that, held for one fixed step, gives this fragment that speed.
        physics.AddForce(*object, direction * (speed * mass / static_cast<float>(Time::kFixedDeltaTime)));
    }
    return static_cast<int>(inReach.size());
}

} // namespace engine
