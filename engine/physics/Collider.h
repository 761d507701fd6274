#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The shape of a game object for the physics world. Colliders of an object without a
// Rigidbody are static (they follow their Transform when it is moved); with one, they move
// with it. Colliders below an object with a Rigidbody (and without one of their own) are
// carried: they follow their Transform like a kinematic body, and their contacts are told to
// their own object and then to the Rigidbody's object. A trigger collider pushes nothing and reports overlaps instead of contacts.
// An object's solid colliders form one body; on an object that has both, trigger colliders
// are left out of it (a warning says so). The object's layer (see PhysicsWorld::SetLayerCollision)
// is read at every step for moving bodies and, for static colliders, when they are added,
// changed or moved: set it before adding the collider.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // The shape's centre in the object's local frame.
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);

    // The rigid body on this collider's object, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // The shape in the object's frame, sized by the object's world scale.
    virtual ShapeDesc Shape(Vector3 scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Tells the physics world that the shape changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_world = nullptr;  // set while the physics world knows this collider
    bool m_isTrigger = false;
    Vector3 m_center;
};

} // namespace engine
