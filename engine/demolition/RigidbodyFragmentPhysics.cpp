/*
 * Gives fragments a box collider and a Rigidbody, and passes forces on to that body.
 */
#include "engine/demolition/RigidbodyFragmentPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RigidbodyFragmentPhysics::AttachBody(GameObject& fragment, float mass)
{
    if (m_debrisLayer >= 0)
        fragment.SetLayer(m_debrisLayer);
    // The collider first: the body is made once, with its shape, when the Rigidbody arrives.
    auto& box = fragment.AddComponent<BoxCollider>();
    // Mesh bounds and collider are both in local units, so the object's scale is left out here.
    // Without a mesh the box keeps its default size.
    if (const MeshRenderer* renderer = fragment.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh()) {
        const Bounds bounds = renderer->GetMesh()->GetBounds();
        box.SetCenter(bounds.Center());
        box.SetSize(bounds.Size());
    }
    fragment.AddComponent<Rigidbody>().SetMass(mass);
}

void RigidbodyFragmentPhysics::AddForce(GameObject& fragment, Vector3 force)
{
    // A fragment without a Rigidbody ignores the push.
    if (Rigidbody* body = fragment.GetComponent<Rigidbody>())
        body->AddForce(force);
}

} // namespace engine
