/*
 * Keeps the bodies of a simulation backend in step with the scene and tells components which
 * contacts began and ended. An object with a registered collider or Rigidbody has one Body, which
 * Describe turns into the backend's description. A step pushes moved transforms down, advances the
 * backend, writes dynamic poses back, then compares the new contacts with m_pairs, the sorted keys
 * of the pairs already announced. Callbacks may remove bodies, so events hold copied Sides, and
 * exits caused by a callback wait in m_deferred until both sides have heard the current event.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEventListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// These take a ContactPair key apart again: bodies 3 and 7 give 3 << 32 | 7, whose high half is 3
// and low half 7. Sorted keys therefore run by the first id, then by the second.
BodyId FirstOf(std::uint64_t key) { return static_cast<BodyId>(key >> 32); }
BodyId SecondOf(std::uint64_t key) { return static_cast<BodyId>(key & 0xffffffffu); }
bool Involves(std::uint64_t key, BodyId id) { return FirstOf(key) == id || SecondOf(key) == id; }

// Counts the ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform& t)
{
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Orders a body slot before an id.
constexpr auto kBefore = [](const auto& slot, BodyId id) { return slot.id < id; };

// Removes a key from a sorted list and tells whether it was there. DeliverStepEvents relies on the
// answer: false means that a callback has already ended the pair.
bool Erase(std::vector<std::uint64_t>& sorted, std::uint64_t key)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    if (it == sorted.end() || *it != key)
        return false;
    sorted.erase(it);
    return true;
}

} // namespace

PhysicsWorld::PhysicsWorld(std::unique_ptr<PhysicsBackend> backend)
    : m_backend(std::move(backend)), m_world(&World::Current())
{
    // The backend takes over the world's own defaults, so the two agree before any setter is
    // called.
    m_backend->SetGravity(m_gravity);
    m_backend->SetLayerMatrix(m_layers);
    m_hookId = m_world->AddStageHook(FrameStage::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld()
{
    // Components can outlive the world. With m_world cleared, a collider's later disabling or
    // destruction does not call into it, and the transforms stop noting moves in m_movedStatics,
    // which goes away with the world.
    for (const Slot& slot : m_bodies) {
        const Body* body = slot.body.get();
        if (!body)
            continue;
        for (Collider* c : body->colliders)
            c->m_world = nullptr;
        if (body->rigidbody)
            body->rigidbody->m_world = nullptr;
        body->object->GetTransform().NoteMovesIn(nullptr, 0);
    }
    // The World removes its hooks itself while it is being torn down.
    if (World::Exists() && &World::Current() == m_world)
        m_world->RemoveStageHook(m_hookId);
}

PhysicsWorld* PhysicsWorld::Current()
{
    return World::Exists() ? World::Current().Services().Get<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    m_gravity = gravity;
    m_backend->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    // A layer outside 0..31 leaves the matrix unchanged.
    m_layers.Set(a, b, collide);
    m_backend->SetLayerMatrix(m_layers);
}

void PhysicsWorld::SetSolverIterations(int iterations)
{
    // Zero and negative counts become 1, the least the backend takes.
    m_backend->SetSolverIterations(std::max(iterations, 1));
}

// ---- bodies -----------------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::FindBody(const GameObject& object) const
{
    const auto it = m_byObject.find(&object);
    return it == m_byObject.end() ? nullptr : it->second;
}

// Gives null for an unknown id and for a removed one, even while its empty slot is still in place.
// The binary search works because ids only grow and new slots go to the end.
PhysicsWorld::Body* PhysicsWorld::FindBody(BodyId id) const
{
    const auto it = std::lower_bound(m_bodies.begin(), m_bodies.end(), id, kBefore);
    return it != m_bodies.end() && it->id == id ? it->body.get() : nullptr;
}

// Makes the record only. The backend learns of it in Create, once the caller has attached the
// collider or rigid body that Describe reads. The map points at the pooled Body, not at its slot,
// so it stays valid when m_bodies grows or is compacted.
PhysicsWorld::Body& PhysicsWorld::BodyFor(GameObject& object)
{
    auto body = m_pool.MakeOwned();
    body->id = m_nextId++;
    body->object = &object;
    Body& ref = *body;
    m_bodies.push_back({ref.id, std::move(body)});
    m_byObject[&object] = &ref;
    return ref;
}

// Builds the backend's description and also refreshes what the Body remembers: scale, pose,
// version, layer, carrier, motion and trigger. Later steps compare the object with these values to
// find out what changed, so creation and every rebuild go through here.
BodyDesc PhysicsWorld::Describe(Body& body)
{
    GameObject& object = *body.object;
    const Transform& t = object.GetTransform();
    BodyDesc desc;
    body.scale = t.LossyScale();
    desc.pose = {t.Position(), t.Rotation()};
    body.version = t.Version();
    body.written = desc.pose;
    body.layer = object.Layer();
    desc.layer = body.layer;

    if (const Rigidbody* rb = body.rigidbody) {
        body.carrier = nullptr;
        desc.motion = rb->IsKinematic() ? MotionType::Kinematic : MotionType::Dynamic;
        desc.mass = rb->Mass();
        desc.useGravity = rb->UseGravity();
        desc.constraints = rb->Constraints();
    } else {
        // A collider below a rigid body moves with it, so it must be able to meet statics.
        const Transform* parent = t.Parent();
        body.carrier = parent ? parent->GetGameObject().GetComponentInParent<Rigidbody>() : nullptr;
        desc.motion = body.carrier ? MotionType::Kinematic : MotionType::Static;
    }

    const bool anySolid = std::any_of(body.colliders.begin(), body.colliders.end(),
                                      [](const Collider* c) { return !c->IsTrigger(); });
    // A body is a trigger when it has colliders and none is solid. Two triggers give a trigger
    // body with two shapes. One solid and two triggers give a solid body with one shape, and 1 !=
    // 3 brings the warning. No colliders give a body that is not a trigger and has no shape.
    desc.trigger = !anySolid && !body.colliders.empty();
    for (const Collider* c : body.colliders)
        if (desc.trigger || !c->IsTrigger())
            desc.shapes.push_back(c->Shape(body.scale));
    if (anySolid && desc.shapes.size() != body.colliders.size())
        Log::Warning("'{0}' has solid and trigger colliders; its trigger colliders are left out", object.Name());

    body.motion = desc.motion;
    body.trigger = desc.trigger;
    // Static bodies note their moves in a list, which spares a scan of them all at each step.
    // Moving bodies are checked one by one in PushMovedTransforms and need no note.
    object.GetTransform().NoteMovesIn(body.motion == MotionType::Static ? &m_movedStatics : nullptr, body.id);
    return desc;
}

void PhysicsWorld::Create(Body& body)
{
    // Describe also sets body.motion, which the test below reads. While the lists are dirty
    // nothing is appended, since RefreshLists will collect this body as well; appending too early
    // would gain nothing.
    m_backend->CreateBody(body.id, Describe(body));
    // The newest body has the highest id: appending keeps the list in id order.
    if (!m_listsDirty && body.motion != MotionType::Static)
        m_moving.push_back(&body);
}

void PhysicsWorld::Rebuild(Body& body)
{
    m_backend->UpdateBody(body.id, Describe(body));
    // The motion type may have changed, so m_moving is collected anew before its next use.
    m_listsDirty = true;
}

// Takes the body out of every lookup before a callback can run, then ends its pairs. An unknown or
// already removed id is ignored. `owned` keeps the Body alive to the end, because its side is
// still read after the slot is empty.
void PhysicsWorld::RemoveBody(BodyId id, bool deliverExits)
{
    const auto it = std::lower_bound(m_bodies.begin(), m_bodies.end(), id, kBefore);
    if (it == m_bodies.end() || it->id != id || !it->body)
        return;
    // The slot stays until half of them are empty: removing thousands of bodies in one frame
    // then costs no shift of the rest each time.
    const ChunkPool<Body>::Ptr owned = std::move(it->body);
    // With 10 slots the fifth removal gives 10 > 10 and keeps them; the sixth gives 12 > 10 and
    // compacts. An empty slot keeps its id, so the binary searches still hold.
    if (2 * ++m_removedSlots > m_bodies.size()) {
        std::erase_if(m_bodies, [](const Slot& s) { return !s.body; });
        m_removedSlots = 0;
    }
    m_byObject.erase(owned->object);
    owned->object->GetTransform().NoteMovesIn(nullptr, 0);
    m_listsDirty = true;
    m_backend->DestroyBody(id);

    // The body's colliders are let go together, so a later OnDisable of one of them finds no world
    // and does nothing.
    for (Collider* c : owned->colliders)
        c->m_world = nullptr;
    if (owned->rigidbody)
        owned->rigidbody->m_world = nullptr;

    // Most bodies go touching nothing: their side, with a handle to the object, is made only
    // for those that do.
    if (std::any_of(m_pairs.begin(), m_pairs.end(), [id](std::uint64_t key) { return Involves(key, id); }))
        EndPairs(id, SideOf(*owned), owned->trigger, deliverExits);
}

// Drops every pair of `id` and queues one exit for each side. The side and the trigger flag are
// passed in because the caller has already removed or rebuilt the body. If the other body is gone
// too, the pair ends without events.
void PhysicsWorld::EndPairs(BodyId id, const Side& side, bool trigger, bool deliverExits)
{
    std::erase_if(m_pairs, [&](std::uint64_t key) {
        if (!Involves(key, id))
            return false;
        const Body* other = FindBody(FirstOf(key) == id ? SecondOf(key) : FirstOf(key));
        if (deliverExits && other) {
            const bool triggerPair = trigger || other->trigger;
            const Side otherSide = SideOf(*other);
            m_deferred.push_back({otherSide, side, triggerPair, false, {}, {}});
            m_deferred.push_back({side, otherSide, triggerPair, false, {}, {}});
        }
        return true;
    });
    // The exits go out only after erase_if has finished, since a callback that removes a body
    // changes m_pairs itself. Within a callback this call returns at once and the outer delivery
    // sends them.
    FlushDeferred();
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    GameObject& object = collider.GetGameObject();
    Body* body = FindBody(object);
    const bool fresh = !body;
    if (fresh)
        body = &BodyFor(object);
    collider.m_world = this;
    // The collider has to be in the list before Create or Rebuild, because Describe takes the
    // shapes from there.
    body->colliders.push_back(&collider);
    if (fresh)
        Create(*body);
    else
        Rebuild(*body);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    Body* body = FindBody(collider.GetGameObject());
    if (!body) {
        collider.m_world = nullptr;
        return;
    }
    const bool last = body->colliders.size() == 1 && !body->rigidbody;
    if (last || !Live(*body)) {
        RemoveBody(body->id, true);  // the whole object is going: one removal, its exits at once
        return;
    }
    // Both are taken before the collider leaves. Once the last one is gone, Describe sets the
    // trigger flag to false and SideOf finds no collider, yet the exits must still name the one
    // that touched.
    const Side before = SideOf(*body);
    const bool trigger = body->trigger;
    std::erase(body->colliders, &collider);
    collider.m_world = nullptr;
    Rebuild(*body);
    // A body left without a shape touches nothing from now on.
    if (!SideOf(*body).collider)
        EndPairs(body->id, before, trigger, true);
}

void PhysicsWorld::ColliderChanged(Collider& collider)
{
    if (Body* body = FindBody(collider.GetGameObject()))
        Rebuild(*body);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb)
{
    GameObject& object = rb.GetGameObject();
    Body* body = FindBody(object);
    // The Rigidbody turned down here is not linked to the body. RemoveRigidbody and
    // RigidbodyChanged compare pointers and so leave the first one's body alone.
    if (body && body->rigidbody && body->rigidbody != &rb) {
        Log::Warning("'{0}' has a second Rigidbody; only the first one moves it", object.Name());
        return;
    }
    const bool fresh = !body;
    if (fresh)
        body = &BodyFor(object);
    rb.m_world = this;
    body->rigidbody = &rb;
    if (fresh)
        Create(*body);
    else
        Rebuild(*body);
    RefreshCarried(object);
}

void PhysicsWorld::RefreshCarried(GameObject& root)
{
    // Colliders below may have become (or stopped being) carried by a rigid body.
    detail::VisitSubtree(root, [&](GameObject& o) {
        // The root is left to the caller. Bodies with a Rigidbody of their own are never carried,
        // so nothing changes for them.
        if (&o == &root)
            return;
        if (Body* below = FindBody(o); below && !below->rigidbody)
            Rebuild(*below);
    });
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb)
{
    Body* body = FindBody(rb.GetGameObject());
    if (!body || body->rigidbody != &rb) {
        rb.m_world = nullptr;
        return;
    }
    if (body->colliders.empty() || !Live(*body)) {
        // The object and its state are read before RemoveBody, which frees the body. If the object
        // is inactive or destroyed, the colliders below it are not refreshed.
        GameObject& object = *body->object;
        const bool stays = Live(*body);
        RemoveBody(body->id, true);
        if (stays)
            RefreshCarried(object);
        return;
    }
    body->rigidbody = nullptr;
    rb.m_world = nullptr;
    // The remaining colliders become static, or kinematic when a Rigidbody further up carries
    // them.
    Rebuild(*body);
    RefreshCarried(*body->object);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb)
{
    Body* body = FindBody(rb.GetGameObject());
    if (body && body->rigidbody == &rb)
        Rebuild(*body);
}

void PhysicsWorld::Forget(Collider& collider)
{
    // This runs from the collider's destructor, when its derived part is already gone: a rebuild
    // would call the pure virtual Shape on it. The whole body is therefore removed, and without
    // exits, which would hand a half-destroyed collider to callbacks.
    if (Body* body = FindBody(collider.GetGameObject()))
        RemoveBody(body->id, false);
    collider.m_world = nullptr;
}

void PhysicsWorld::Forget(Rigidbody& rb)
{
    if (Body* body = FindBody(rb.GetGameObject()))
        RemoveBody(body->id, false);
    rb.m_world = nullptr;
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const
{
    const Body* body = FindBody(rb.GetGameObject());
    // An object without a body reads as standing still.
    return body ? m_backend->LinearVelocity(body->id) : Vector3{};
}

void PhysicsWorld::SetVelocity(const Rigidbody& rb, Vector3 velocity)
{
    // Without a body the velocity is dropped, not kept for later.
    if (const Body* body = FindBody(rb.GetGameObject()))
        m_backend->SetLinearVelocity(body->id, velocity);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const
{
    const Body* body = FindBody(rb.GetGameObject());
    return body ? m_backend->AngularVelocity(body->id) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(const Rigidbody& rb, Vector3 velocity)
{
    if (const Body* body = FindBody(rb.GetGameObject()))
        m_backend->SetAngularVelocity(body->id, velocity);
}

void PhysicsWorld::ApplyImpulse(const Rigidbody& rb, Vector3 impulse)
{
    if (const Body* body = FindBody(rb.GetGameObject()))
        m_backend->ApplyImpulse(body->id, impulse);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const
{
    const Body* body = FindBody(rb.GetGameObject());
    // A second Rigidbody that AddRigidbody turned down reads as awake.
    return body && body->rigidbody == &rb && m_backend->IsSleeping(body->id);
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::Step()
{
    // The order matters: changes by game code reach the simulation before it advances, and
    // callbacks run last, when the transforms already hold the new poses.
    PushMovedTransforms();
    m_backend->Step(static_cast<float>(Time::kFixedDeltaTime));
    WriteDynamicTransforms();

    m_contacts.clear();
    m_backend->CollectContacts(m_contacts);
    // DeliverStepEvents needs sorted, unique keys for its set difference and binary searches, and
    // the sorting also gives callbacks their stable order.
    std::sort(m_contacts.begin(), m_contacts.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.Key() < y.Key(); });
    m_contacts.erase(std::unique(m_contacts.begin(), m_contacts.end(),
                                 [](const ContactPair& x, const ContactPair& y) { return x.Key() == y.Key(); }),
                     m_contacts.end());
    DeliverStepEvents();
}

void PhysicsWorld::RefreshLists()
{
    if (!m_listsDirty)
        return;
    m_moving.clear();
    // Going through m_bodies gives id order, the same order that Create keeps by appending.
    for (const Slot& slot : m_bodies)
        if (slot.body && slot.body->motion != MotionType::Static)
            m_moving.push_back(slot.body.get());
    m_listsDirty = false;
}

void PhysicsWorld::DropDestroyedTouching()
{
    // Destroyed during an earlier callback of this frame: it takes no further contact. Only
    // touching bodies matter; the others go when the frame frees them.
    std::vector<BodyId> dead;
    for (const std::uint64_t key : m_pairs)
        for (const BodyId id : {FirstOf(key), SecondOf(key)})
            if (const Body* body = FindBody(id); body && !body->object->IsAlive())
                dead.push_back(id);
    // The ids were gathered first because RemoveBody erases from m_pairs. A body in several pairs
    // is listed several times; after the first removal the rest do nothing.
    for (const BodyId id : dead)
        RemoveBody(id, true);
}

void PhysicsWorld::SyncBody(Body& body)
{
    const Transform& t = body.object->GetTransform();
    // Shapes are stored already scaled and the layer is part of the description, so a change of
    // either needs a rebuild; a plain move needs only the pose. Both ways store the current
    // version, so the same move is not pushed twice.
    if (t.LossyScale() != body.scale || body.object->Layer() != body.layer) {
        Rebuild(body);
        return;
    }
    m_backend->SetPose(body.id, {t.Position(), t.Rotation()});
    body.version = t.Version();
}

void PhysicsWorld::PushMovedTransforms()
{
    if (!m_pairs.empty())
        DropDestroyedTouching();
    RefreshLists();
    // A static body's layer is read again when it moves; a moving body's at every step. The
    // moved statics go in id order, as a scan of them all would take them.
    m_syncing.swap(m_movedStatics);
    // The swap above leaves m_movedStatics empty for moves noted from now on. An id noted twice is
    // handled once.
    std::sort(m_syncing.begin(), m_syncing.end());
    m_syncing.erase(std::unique(m_syncing.begin(), m_syncing.end()), m_syncing.end());
    for (const BodyId id : m_syncing) {
        Body* body = FindBody(id);
        if (!body)
            continue;
        Transform& t = body->object->GetTransform();
        t.ClearMoveNoted();
        // Since the note was made, the body may have become a moving one, which the loop below
        // handles, or been rebuilt, which has already stored the version.
        if (body->motion == MotionType::Static && t.Version() != body->version)
            SyncBody(*body);
    }
    m_syncing.clear();
    // A rebuild in here marks the lists dirty but does not touch m_moving, so the loop can go on;
    // WriteDynamicTransforms refreshes the list afterwards.
    for (Body* body : m_moving)
        if (body->object->GetTransform().Version() != body->version || body->object->Layer() != body->layer)
            SyncBody(*body);
}

void PhysicsWorld::WriteDynamicTransforms()
{
    RefreshLists();
    m_dynamic.clear();
    for (Body* body : m_moving)
        if (body->motion == MotionType::Dynamic)
            m_dynamic.emplace_back(Depth(body->object->GetTransform()), body);
    if (m_dynamic.empty())
        return;
    // Parents first, so a child's world pose is not overwritten by its parent's later move.
    std::stable_sort(m_dynamic.begin(), m_dynamic.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, body] : m_dynamic) {
        const Pose pose = m_backend->GetPose(body->id);
        // A body that did not move leaves its transform untouched.
        if (pose == body->written)
            continue;
        body->object->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        body->written = pose;
    }
    // This is a second pass because writing a parent also moves its children. Storing the versions
    // marks the step's own writes as seen; otherwise the next PushMovedTransforms would take them
    // for moves by game code and teleport the bodies.
    for (const auto& [depth, body] : m_dynamic) {
        const Transform& t = body->object->GetTransform();
        (void)t.Position();  // a clean cache, so that the next change of an ancestor counts
        body->version = t.Version();
    }
}

void PhysicsWorld::DeliverStepEvents()
{
    m_current.clear();
    for (const ContactPair& c : m_contacts)
        m_current.push_back(c.Key());

    // If 1-2 and 1-3 were known and 1-3 and 2-3 touch now, 1-2 has ended and 2-3 has begun. Both
    // lists are complete before the first callback, because callbacks may change m_pairs.
    m_ended.clear();
    std::set_difference(m_pairs.begin(), m_pairs.end(), m_current.begin(), m_current.end(),
                        std::back_inserter(m_ended));
    m_began.clear();
    {
        auto known = m_pairs.begin();
        for (std::size_t i = 0; i < m_current.size(); ++i) {
            // Both lists are sorted, so each search starts where the last one stopped. m_began
            // keeps positions, which are the same in m_current and m_contacts, so that the point
            // and normal can be found later.
            known = std::lower_bound(known, m_pairs.end(), m_current[i]);
            if (known == m_pairs.end() || *known != m_current[i])
                m_began.push_back(i);
        }
    }

    // Ends first: an object that leaves one trigger and enters the next in the same step hears
    // of it in that order.
    for (const std::uint64_t key : m_ended)
        if (Erase(m_pairs, key))
            DeliverBoth(key, false, nullptr);

    for (const std::size_t i : m_began) {
        const ContactPair& contact = m_contacts[i];
        const Body* a = FindBody(contact.a);
        const Body* b = FindBody(contact.b);
        // An earlier callback of this step may have removed or deactivated one of the two. The
        // pair is then not stored, so no exit follows an enter that was not delivered.
        if (!a || !b || !Live(*a) || !Live(*b))
            continue;
        const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), contact.Key());
        if (at != m_pairs.end() && *at == contact.Key())
            continue;
        // The pair is stored before delivery, so that a callback which removes one of the bodies
        // finds it and queues the exit.
        m_pairs.insert(at, contact.Key());
        DeliverBoth(contact.Key(), true, &contact);
    }
}

// ---- delivery ---------------------------------------------------------------------------

PhysicsWorld::Side PhysicsWorld::SideOf(const Body& body)
{
    // Copies what an event needs, so that it can be delivered after the Body is gone. The collider
    // is the first one that gives the body a shape, skipping triggers on a solid body, and stays
    // null if there is none.
    Side side;
    side.object = body.object;
    side.liveness = body.object->LivenessToken();
    side.rigidbody = body.rigidbody ? body.rigidbody : body.carrier.Get();
    side.carrier = body.carrier;
    for (Collider* c : body.colliders)
        if (body.trigger || !c->IsTrigger()) {
            side.collider = c;
            break;
        }
    return side;
}

bool PhysicsWorld::Live(const Side& side)
{
    // The token is asked first, because the object pointer may be used only while the object is
    // alive.
    return side.liveness->alive && side.object->ActiveInHierarchy();
}

bool PhysicsWorld::Live(const Body& body)
{
    return body.object->IsAlive() && body.object->ActiveInHierarchy();
}

void PhysicsWorld::DeliverBoth(std::uint64_t key, bool begin, const ContactPair* contact)
{
    const Body* a = FindBody(FirstOf(key));
    const Body* b = FindBody(SecondOf(key));
    if (!a || !b)
        return;
    const bool trigger = a->trigger || b->trigger;
    const Side sa = SideOf(*a);
    const Side sb = SideOf(*b);
    // An ended pair has no contact, so its exits carry a zero point and normal.
    const Vector3 point = contact ? contact->point : Vector3{};
    const Vector3 normal = contact ? contact->normal : Vector3{};
    // A removal caused by the first callback waits until both sides heard of this event.
    ++m_delivering;
    // The contact's normal runs from b towards a, as a must see it. If a rests on b, a gets (0, 1,
    // 0) and b gets (0, -1, 0).
    Deliver({sa, sb, trigger, begin, point, normal});
    Deliver({sb, sa, trigger, begin, point, -normal});
    --m_delivering;
    FlushDeferred();
}

void PhysicsWorld::FlushDeferred()
{
    if (m_delivering > 0)
        return;
    // Callbacks may queue more exits, so this runs until none are left. Each batch is swapped out
    // because growth of m_deferred would break the loop over it, and the raised counter makes
    // nested calls return instead of recursing.
    while (!m_deferred.empty()) {
        std::vector<Event> events;
        events.swap(m_deferred);
        ++m_delivering;
        for (const Event& e : events)
            Deliver(e);
        --m_delivering;
    }
}

void PhysicsWorld::Deliver(const Event& e)
{
    // The receiver may have died or been deactivated since the event was queued, and Notify
    // dereferences the other side's collider.
    if (!Live(e.receiver) || !e.other.collider)
        return;
    DeliverTo(*e.receiver.object, e);
    // The object of the rigid body that carries this collider hears of it too.
    if (Rigidbody* carrier = e.receiver.carrier.Get()) {
        GameObject& object = carrier->GetGameObject();
        if (&object != e.receiver.object && object.ActiveInHierarchy())
            DeliverTo(object, e);
    }
}

void PhysicsWorld::DeliverTo(GameObject& object, const Event& e)
{
    // Most objects that touch (soap pieces, the road) hear nothing: their body remembers which
    // components listen until the object's component list changes.
    std::size_t known = 0;
    if (Body* body = FindBody(object)) {
        // Copied aside: a callback may remove the body, and with it the list.
        const std::size_t base = m_notifying.size();
        const std::vector<Listener>& listeners = ListenersOf(*body);
        m_notifying.insert(m_notifying.end(), listeners.begin(), listeners.end());
        const std::size_t end = m_notifying.size();
        // Counted before any callback runs, so components appended by one have indices from here
        // on and are reached by the last loop.
        known = object.Components().size();
        for (std::size_t k = base; k < end && object.IsAlive() && object.ActiveInHierarchy(); ++k) {
            const Listener l = m_notifying[k];
            // An earlier callback may have removed or shifted components. The stored pointer is
            // followed only if the same component is still at its index.
            if (l.index < object.Components().size() && object.Components()[l.index].get() == l.component &&
                l.component->IsAlive())
                Notify(*l.listener, object, e);
        }
        m_notifying.resize(base);
    }
    // Components added by the callbacks above (or all, for an object without a body), by index.
    for (std::size_t i = known; i < object.Components().size() && object.IsAlive() && object.ActiveInHierarchy(); ++i) {
        Component* component = object.Components()[i].get();
        auto* listener = dynamic_cast<PhysicsEventListener*>(component);
        if (listener && component->IsAlive())
            Notify(*listener, object, e);
    }
}

const std::vector<PhysicsWorld::Listener>& PhysicsWorld::ListenersOf(Body& body)
{
    const GameObject& object = *body.object;
    // The dynamic casts run again only after the component list has changed. Each entry keeps its
    // index so that DeliverTo can check it.
    if (body.listenersVersion == object.ComponentsVersion())
        return body.listeners;
    body.listeners.clear();
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* listener = dynamic_cast<PhysicsEventListener*>(components[i].get()))
            body.listeners.push_back({i, components[i].get(), listener});
    body.listenersVersion = object.ComponentsVersion();
    return body.listeners;
}

void PhysicsWorld::Notify(PhysicsEventListener& listener, GameObject& object, const Event& e)
{
    // No exception may leave this method: it would skip the callers' --m_delivering, and
    // FlushDeferred would then hold back every later exit.
    try {
        if (e.trigger) {
            if (e.begin)
                listener.OnTriggerEnter(*e.other.collider);
            else
                listener.OnTriggerExit(*e.other.collider);
        } else {
            const Collision collision{*e.other.collider, *e.other.object, e.other.rigidbody, e.point, e.normal};
            if (e.begin)
                listener.OnCollisionEnter(collision);
            else
                listener.OnCollisionExit(collision);
        }
    } catch (const std::exception& ex) {
        Log::Error("A contact callback on '{0}' failed: {1}", object.Name(), ex.what());
    } catch (...) {
        Log::Error("A contact callback on '{0}' failed with an unknown exception", object.Name());
    }
}

} // namespace engine
