/*
 * Backs fragment physics with a FragmentMotion component, which stores the mass and receives the
 * forces.
 */
#include "engine/demolition/SimpleFragmentPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/demolition/FragmentMotion.h"

namespace engine {

void SimpleFragmentPhysics::AttachBody(GameObject& fragment, float mass)
{
    // An existing motion is reused, so attaching twice updates the mass without adding a second
    // mover.
    FragmentMotion* motion = fragment.GetComponent<FragmentMotion>();
    if (!motion)
        motion = &fragment.AddComponent<FragmentMotion>();
    motion->SetMass(mass);
}

void SimpleFragmentPhysics::AddForce(GameObject& fragment, Vector3 force)
{
    if (FragmentMotion* motion = fragment.GetComponent<FragmentMotion>())
        motion->AddForce(force);
}

} // namespace engine
