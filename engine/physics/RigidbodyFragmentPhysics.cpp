/*
 * Equips a fragment with a box fitted to its mesh and a Rigidbody, which later takes the pushes.
 */
#include "engine/physics/RigidbodyFragmentPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RigidbodyFragmentPhysics::AttachBody(GameObject& fragment, float mass)
{
    // The collider goes first so that the body is built with its shape.
    auto& box = fragment.AddComponent<BoxCollider>();
    // Without a renderer or a mesh the box keeps its default centre and size.
    if (const auto* renderer = fragment.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh()) {
        const Bounds bounds = renderer->GetMesh()->GetBounds();
        box.SetCenter(bounds.Center());
        box.SetSize(bounds.Size());
    }
    fragment.AddComponent<Rigidbody>().SetMass(mass);
}

void RigidbodyFragmentPhysics::AddForce(GameObject& fragment, Vector3 force)
{
    // A push on a fragment that has no Rigidbody is dropped.
    if (auto* body = fragment.GetComponent<Rigidbody>())
        body->AddForce(force);
}

} // namespace engine
