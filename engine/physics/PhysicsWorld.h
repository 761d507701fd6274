#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ChunkPool.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsEventListener;
class Rigidbody;
class Transform;
class World;

// The physics service of a World: keeps one body per game object that has colliders or a
// Rigidbody, in step with its Transform, runs one simulation step per fixed step (0.02 s) and
// delivers the contacts and trigger overlaps that began and ended to the objects'
// PhysicsEventListener components.
//   world.Services().Provide<PhysicsWorld>(std::make_unique<PhysicsWorld>(MakeBulletPhysicsBackend()));
// Provide it before objects with colliders wake; components find it through Current().
class PhysicsWorld {
public:
    static constexpr float kGravity = -9.81f;

    // Hooks itself into the current World's fixed step.
    explicit PhysicsWorld(std::unique_ptr<PhysicsBackend> backend);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // The physics world of the current World, or nullptr when there is none.
    static PhysicsWorld* Current();

    Vector3 Gravity() const { return m_gravity; }
    void SetGravity(Vector3 gravity);
    // Whether objects on layers `a` and `b` (GameObject::Layer, 0..31) meet; all meet by default.
    // Set it before the level is built: bodies that already overlap keep meeting until they part.
    void SetLayerCollision(int a, int b, bool collide);
    // Contact solver passes a step (at least 1; the backend's default until set).
    void SetSolverIterations(int iterations);
    bool LayersCollide(int a, int b) const { return m_layers.Collide(a, b); }

    // One fixed step: moved Transforms are pushed, the simulation advances 0.02 s, dynamic
    // bodies move their Transforms, then the callbacks run. The World's fixed step calls it.
    void Step();

    int BodyCount() const { return static_cast<int>(m_bodies.size() - m_removedSlots); }
    // Pairs currently reported as touching (entered and not yet exited).
    int TouchingPairCount() const { return static_cast<int>(m_pairs.size()); }

    // Bookkeeping called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void RigidbodyChanged(Rigidbody& body);
    // A component freed while still known: dropped without callbacks.
    void Forget(Collider& collider);
    void Forget(Rigidbody& body);
    Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(const Rigidbody& body, Vector3 velocity);
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(const Rigidbody& body, Vector3 velocity);
    void ApplyImpulse(const Rigidbody& body, Vector3 impulse);
    bool IsSleeping(const Rigidbody& body) const;

private:
    struct Listener {
        std::size_t index;  // in the object's component list
        Component* component;
        PhysicsEventListener* listener;
    };
    static constexpr std::uint64_t kStaleListeners = ~std::uint64_t{0};

    struct Body {
        BodyId id = kNoBody;
        GameObject* object = nullptr;  // outlived by the body: its components remove it
        Rigidbody* rigidbody = nullptr;
        Ref<Rigidbody> carrier;  // for colliders without a Rigidbody: the nearest one above
        std::vector<Collider*> colliders;  // in the order they were enabled
        MotionType motion = MotionType::Static;
        bool trigger = false;
        int layer = 0;
        std::uint64_t version = 0;  // Transform version last pushed or written
        Vector3 scale{1, 1, 1};
        Pose written;  // last pose a dynamic body wrote to its Transform
        // The object's components that hear contacts, as of its components version below.
        std::vector<Listener> listeners;
        std::uint64_t listenersVersion = kStaleListeners;
    };

    // One side of a contact, copied so that delivery survives the body's removal.
    struct Side {
        GameObject* object = nullptr;
        std::shared_ptr<const Liveness> liveness;
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
        Ref<Rigidbody> carrier;
    };
    struct Event {
        Side receiver;
        Side other;
        bool trigger = false;
        bool begin = false;
        Vector3 point;
        Vector3 normal;
    };

    // A body's place in m_bodies: a removed body leaves its id behind until the next compaction.
    struct Slot {
        BodyId id;
        ChunkPool<Body>::Ptr body;
    };

    Body* FindBody(const GameObject& object) const;
    Body* FindBody(BodyId id) const;
    Body& BodyFor(GameObject& object);
    BodyDesc Describe(Body& body);
    // Hands a new body to the backend.
    void Create(Body& body);
    void Rebuild(Body& body);
    void RefreshCarried(GameObject& root);
    void RemoveBody(BodyId id, bool deliverExits);
    // Forgets every reported pair of a body, telling both sides when asked.
    void EndPairs(BodyId id, const Side& side, bool trigger, bool deliverExits);
    // Keeps m_moving in step with m_bodies.
    void RefreshLists();
    void DropDestroyedTouching();
    void SyncBody(Body& body);
    void PushMovedTransforms();
    void WriteDynamicTransforms();
    void DeliverStepEvents();
    void DeliverBoth(std::uint64_t key, bool begin, const ContactPair* contact);
    void Deliver(const Event& event);
    void DeliverTo(GameObject& object, const Event& event);
    const std::vector<Listener>& ListenersOf(Body& body);
    void Notify(PhysicsEventListener& listener, GameObject& object, const Event& event);
    void FlushDeferred();
    static Side SideOf(const Body& body);
    static bool Live(const Side& side);
    static bool Live(const Body& body);

    std::unique_ptr<PhysicsBackend> m_backend;
    World* m_world;
    int m_hookId;
    Vector3 m_gravity{0.0f, kGravity, 0.0f};
    LayerMatrix m_layers;
    BodyId m_nextId = 1;
    ChunkPool<Body> m_pool;      // thousands of bodies made and freed together
    std::vector<Slot> m_bodies;  // by id, ascending
    std::size_t m_removedSlots = 0;
    std::unordered_map<const GameObject*, Body*> m_byObject;
    std::vector<std::uint64_t> m_pairs;  // reported touching pairs, sorted keys
    std::vector<ContactPair> m_contacts;  // this step's, sorted by key
    // Static bodies rarely move but are many: their transforms note the ids of those that moved.
    std::vector<BodyId> m_movedStatics;
    std::vector<BodyId> m_syncing;  // scratch: the moved statics being pushed
    std::vector<Body*> m_moving;    // kinematic and dynamic bodies, by id
    bool m_listsDirty = true;
    std::vector<std::pair<int, Body*>> m_dynamic;  // scratch for the write-back: depth, body
    std::vector<std::uint64_t> m_current;           // scratch: this step's keys
    std::vector<std::uint64_t> m_ended;
    std::vector<std::size_t> m_began;
    std::vector<Event> m_deferred;        // exits waiting for the delivery in progress to end
    std::vector<Listener> m_notifying;    // scratch: listeners of the deliveries in progress
    int m_delivering = 0;                 // depth of deliveries in progress
};

} // namespace engine
