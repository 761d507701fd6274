#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The part of an object that outlives it: handles keep it to learn whether the object is gone.
struct Liveness {
    bool alive = true;
};

// Base of everything that lives in a scene (game objects and components). Destroying an object
// marks it dead at once; every Ref to it then compares as empty, even before it is freed.
class Object {
public:
    Object();
    // A copy is a new object with an identity of its own (Instantiate copies components).
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A number unique to this object within the process.
    std::uint64_t InstanceId() const { return m_instanceId; }
    bool IsAlive() const { return m_alive; }
    // Made on first use: most objects never get a handle, and a level of thousands of pieces
    // would otherwise pay an allocation (and a free) per object and component.
    std::shared_ptr<const Liveness> LivenessToken() const;

private:
    friend class GameObject;
    friend class World;
    void MarkDead();

    bool m_alive = true;
    mutable std::shared_ptr<Liveness> m_liveness;  // shared with the handles, once there are any
    std::uint64_t m_instanceId;
};

} // namespace engine
