#include "engine/backend/bullet/BulletPhysicsBackend.h"

#include "engine/backend/bullet/StaticBatchBroadphase.h"
#include "engine/core/ChunkPool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// Collision groups: what a body is. The masks below say what it meets: never static with
// static (thousands of resting pieces would all pair up), never two kinematic solids.
enum Group : int {
    kStatic = 1 << 0,
    kStaticTrigger = 1 << 1,
    kKinematic = 1 << 2,
    kKinematicTrigger = 1 << 3,
    kDynamic = 1 << 4,
    kDynamicTrigger = 1 << 5,
    kAll = (1 << 6) - 1,
};

// Bullet's default margin (0.04) is large against a soap piece of 0.1 half extent.
constexpr float kMaxMargin = 0.04f;
constexpr float kMinMargin = 0.001f;
constexpr float kMinSize = 0.002f;  // twice the smallest margin

// A dynamic body that has stayed this slow for this long sleeps until something wakes it: cut
// pieces lying on the road then cost nothing. The speed is low enough that a piece thrown
// straight up never falls asleep at the top of its flight.
constexpr float kSleepAfterSeconds = 0.1f;
constexpr float kSleepBelowSpeed = 0.15f;         // units a second
constexpr float kSleepBelowAngularSpeed = 0.3f;   // radians a second
constexpr float kBroadphaseMargin = 0.1f;         // Bullet's default is 0.05

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

int GroupOf(const BodyDesc& d)
{
    switch (d.motion) {
    case MotionType::Static: return d.trigger ? kStaticTrigger : kStatic;
    case MotionType::Kinematic: return d.trigger ? kKinematicTrigger : kKinematic;
    case MotionType::Dynamic: return d.trigger ? kDynamicTrigger : kDynamic;
    }
    return kStatic;
}

int MaskOf(const BodyDesc& d)
{
    if (d.shapes.empty())
        return 0;
    switch (GroupOf(d)) {
    case kStatic:
    case kStaticTrigger: return kAll & ~(kStatic | kStaticTrigger);
    case kKinematic: return kAll & ~kKinematic;
    default: return kAll;
    }
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z)
{
    return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}

// Pairs bodies whose groups and masks agree and whose layers meet.
class LayerFilter final : public btOverlapFilterCallback {
public:
    LayerMatrix layers;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return layers.Collide(a->getUserIndex2(), b->getUserIndex2());
    }
};

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc)
{
    // A zero-sized shape (an object scaled to nothing) would turn Bullet's inner box inside out.
    ShapeDesc s = desc;
    s.halfExtents = {std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize),
                     std::max(s.halfExtents.z, kMinSize)};
    s.radius = std::max(s.radius, kMinSize);
    switch (s.type) {
    case ShapeType::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        box->setMargin(std::clamp(0.1f * smallest, kMinMargin, kMaxMargin));
        return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ShapeType::Capsule: {
        const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
        if (cylinder <= 0.0f)
            return std::make_unique<btSphereShape>(s.radius);
        if (s.axis == 0)
            return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        if (s.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    }
    return std::make_unique<btEmptyShape>();
}

bool SameShapes(const std::vector<ShapeDesc>& a, const std::vector<ShapeDesc>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ShapeDesc& x, const ShapeDesc& y) {
        return x.type == y.type && x.center == y.center && x.halfExtents == y.halfExtents && x.radius == y.radius &&
               x.height == y.height && x.axis == y.axis;
    });
}

// Bodies of equal simple shapes (thousands of soap pieces) share one Bullet shape: less memory
// for the step to walk through. Entries die with the last body using them.
class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> Get(const ShapeDesc& s)
    {
        // + 0.0f: -0 and +0 are one size and must hash alike.
        const Key key{static_cast<int>(s.type), s.axis, {s.halfExtents.x + 0.0f, s.halfExtents.y + 0.0f,
                      s.halfExtents.z + 0.0f, s.radius + 0.0f, s.height + 0.0f}};
        const auto it = m_shapes.find(key);
        if (it != m_shapes.end())
            if (auto shape = it->second.lock())
                return shape;
        if (++m_insertsSincePrune > kPruneEvery) {
            std::erase_if(m_shapes, [](const auto& entry) { return entry.second.expired(); });
            m_insertsSincePrune = 0;
        }
        std::shared_ptr<btCollisionShape> shape = MakeShape(s);
        m_shapes[key] = shape;
        return shape;
    }

private:
    struct Key {
        int type;
        int axis;
        std::array<float, 5> sizes;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        // std::bit_cast, which the browser build's standard library lacks.
        static std::uint32_t FloatBits(float f)
        {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            return bits;
        }
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the fields
            const auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
            mix(static_cast<std::uint32_t>(k.type));
            mix(static_cast<std::uint32_t>(k.axis));
            for (const float f : k.sizes)
                mix(FloatBits(f));
            return static_cast<std::size_t>(h);
        }
    };
    static constexpr int kPruneEvery = 256;
    std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash> m_shapes;
    int m_insertsSincePrune = 0;
};

// A body's collision shape and, for a compound, the cached parts it holds.
struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;
    std::vector<std::shared_ptr<btCollisionShape>> parts;
};

BuiltShape BuildShape(const std::vector<ShapeDesc>& shapes, ShapeCache& cache)
{
    BuiltShape built;
    if (shapes.empty()) {
        built.shape = std::make_shared<btEmptyShape>();
    } else if (shapes.size() == 1 && shapes[0].center == Vector3{}) {
        built.shape = cache.Get(shapes[0]);
    } else {
        auto compound = std::make_shared<btCompoundShape>(true, static_cast<int>(shapes.size()));
        built.parts.reserve(shapes.size());
        for (const ShapeDesc& s : shapes) {
            built.parts.push_back(cache.Get(s));
            btTransform local;
            local.setIdentity();
            local.setOrigin(ToBt(s.center));
            compound->addChildShape(local, built.parts.back().get());
        }
        built.shape = std::move(compound);
    }
    return built;
}

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms, about 4 MB
// written through when the world is made: 3 to 7 ms, a fifth of a start to the main menu. A whole
// run has fewer than a hundred touching pairs at a time; past the pools Bullet takes the heap.
btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// The solver's work arrays start empty and double as contacts first pile up: the first few
// dozen pieces landing at once would pay a round of allocations in one step. Sized up front.
class PresizedSolver final : public btSequentialImpulseConstraintSolver {
public:
    static constexpr int kBodies = 512;
    static constexpr int kContacts = 2048;

    PresizedSolver()
    {
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(kContacts);
    }
};

btRigidBody::btRigidBodyConstructionInfo InfoFor(btCollisionShape* shape, const Pose& pose)
{
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_startWorldTransform = ToBt(pose);
    return info;
}

// The Bullet body first: each step reads a few of its fields for every body in the world.
struct BulletBody {
    BulletBody(BodyDesc d, BuiltShape built)
        : body(InfoFor(built.shape.get(), d.pose)), desc(std::move(d)), shape(std::move(built))
    {
    }

    btRigidBody body;
    BodyDesc desc;  // its pose is only the starting one: the current pose lives in Bullet
    BuiltShape shape;
    btDefaultMotionState motionState;
};

} // namespace

struct BulletPhysicsBackend::Impl {
    LayerFilter filter;  // outlives the world that calls it
    ShapeCache shapes;
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    StaticBatchBroadphase broadphase{kStatic | kStaticTrigger};
    PresizedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    // Bodies side by side, away from the game objects made between them: the step's passes
    // over every body then touch far fewer pages.
    ChunkPool<BulletBody> pool;
    std::unordered_map<BodyId, ChunkPool<BulletBody>::Ptr> bodies;

    Impl()
    {
        world.setGravity(gravity);
        // Static boxes are updated by SetPose when they move, not recomputed every step.
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        gDeactivationTime = kSleepAfterSeconds;  // Bullet keeps this one setting process-wide
        // A cut piece flies about 0.1 a step: with bounds this much larger than the box it is
        // moved in the broadphase tree every other step instead of every step (process-wide too).
        gDbvtMargin = kBroadphaseMargin;
    }

    ~Impl()
    {
        for (auto& [id, b] : bodies)
            world.removeRigidBody(&b->body);
    }

    BulletBody* Find(BodyId id) const
    {
        const auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    void Create(BodyId id, BodyDesc desc)
    {
        BuiltShape shape = BuildShape(desc.shapes, shapes);
        auto b = pool.MakeOwned(std::move(desc), std::move(shape));
        b->motionState.setWorldTransform(b->body.getWorldTransform());
        b->body.setUserIndex(static_cast<int>(id));
        Configure(*b);
        Add(*b);
        bodies.insert_or_assign(id, std::move(b));
    }

    // Applies the description's motion, mass and settings to a body outside the world.
    static void Configure(BulletBody& b)
    {
        const BodyDesc& desc = b.desc;
        btRigidBody& body = b.body;
        body.setUserIndex2(desc.layer);
        const bool dynamic = desc.motion == MotionType::Dynamic;
        const float mass = dynamic ? std::max(desc.mass, 1e-6f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic && !desc.shapes.empty())
            b.shape.shape->calculateLocalInertia(mass, inertia);
        // Factors first: the mass sets the inverse mass through them.
        if (dynamic) {
            const auto c = desc.constraints;
            body.setLinearFactor(Factors(c, RigidbodyConstraints::FreezePositionX,
                                         RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
            body.setAngularFactor(Factors(c, RigidbodyConstraints::FreezeRotationX,
                                          RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
            body.setSleepingThresholds(kSleepBelowSpeed, kSleepBelowAngularSpeed);
        } else {
            body.setLinearFactor(btVector3(1, 1, 1));
            body.setAngularFactor(btVector3(1, 1, 1));
            body.setSleepingThresholds(0.8f, 1.0f);  // Bullet's defaults
        }
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();

        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (desc.motion == MotionType::Static)
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (desc.motion == MotionType::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setMotionState(&b.motionState);  // Bullet reads it each step and derives the velocity
        }
        if (desc.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        const int gravityFlag = dynamic && !desc.useGravity ? BT_DISABLE_WORLD_GRAVITY : 0;
        body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | gravityFlag);
    }

    void Add(BulletBody& b)
    {
        btRigidBody& body = b.body;
        world.addRigidBody(&body, GroupOf(b.desc), MaskOf(b.desc));
        if (b.desc.motion == MotionType::Dynamic && !b.desc.useGravity)
            body.setGravity(btVector3(0, 0, 0));
        if (b.desc.motion == MotionType::Kinematic)
            body.forceActivationState(DISABLE_DEACTIVATION);  // else it sleeps and stops following
    }

    // Turns a static body into a dynamic one or back without building a new one: out of the
    // world (which drops its pairs and manifolds), new settings, back in as a fresh body would be.
    static bool Convertible(const BulletBody& b, const BodyDesc& desc)
    {
        const auto simple = [](MotionType m) { return m != MotionType::Kinematic; };
        return simple(b.desc.motion) && simple(desc.motion) && b.desc.motion != desc.motion &&
               b.desc.trigger == desc.trigger && SameShapes(b.desc.shapes, desc.shapes);
    }

    void Convert(BulletBody& b, BodyDesc desc)
    {
        btRigidBody& body = b.body;
        world.removeRigidBody(&body);
        b.desc = std::move(desc);
        const btTransform start = ToBt(b.desc.pose);
        body.setWorldTransform(start);
        body.setInterpolationWorldTransform(start);
        b.motionState.setWorldTransform(start);
        Configure(b);  // after the pose: the inertia tensor is taken in world axes
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        body.setDeactivationTime(0.0f);
        body.forceActivationState(ACTIVE_TAG);
        Add(b);
    }

    void Destroy(BodyId id)
    {
        const auto it = bodies.find(id);
        if (it == bodies.end())
            return;
        world.removeRigidBody(&it->second->body);
        bodies.erase(it);
    }
};

BulletPhysicsBackend::BulletPhysicsBackend() : m_impl(std::make_unique<Impl>()) {}

BulletPhysicsBackend::~BulletPhysicsBackend() = default;

void BulletPhysicsBackend::SetGravity(Vector3 gravity)
{
    m_impl->gravity = ToBt(gravity);
    m_impl->world.setGravity(m_impl->gravity);  // bodies with gravity off keep theirs
}

void BulletPhysicsBackend::SetLayerMatrix(const LayerMatrix& matrix)
{
    m_impl->filter.layers = matrix;
}

void BulletPhysicsBackend::SetSolverIterations(int iterations)
{
    m_impl->world.getSolverInfo().m_numIterations = iterations;
}

void BulletPhysicsBackend::CreateBody(BodyId id, BodyDesc desc)
{
    m_impl->Destroy(id);
    m_impl->Create(id, std::move(desc));
}

void BulletPhysicsBackend::UpdateBody(BodyId id, BodyDesc desc)
{
    // Rebuilt after the step, never inside it: removal also drops its manifolds.
    BulletBody* old = m_impl->Find(id);
    if (old && Impl::Convertible(*old, desc)) {
        m_impl->Convert(*old, std::move(desc));
        return;
    }
    const bool keepMotion = old && old->desc.motion == MotionType::Dynamic && desc.motion == MotionType::Dynamic;
    const btVector3 linear = keepMotion ? old->body.getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angular = keepMotion ? old->body.getAngularVelocity() : btVector3(0, 0, 0);
    m_impl->Destroy(id);
    m_impl->Create(id, std::move(desc));
    if (keepMotion) {
        btRigidBody& body = m_impl->Find(id)->body;
        body.setLinearVelocity(linear * body.getLinearFactor());
        body.setAngularVelocity(angular * body.getAngularFactor());
    }
}

void BulletPhysicsBackend::DestroyBody(BodyId id)
{
    m_impl->Destroy(id);
}

void BulletPhysicsBackend::SetPose(BodyId id, const Pose& pose)
{
    BulletBody* b = m_impl->Find(id);
    if (!b)
        return;
    const btTransform t = ToBt(pose);
    btRigidBody& body = b->body;
    switch (b->desc.motion) {
    case MotionType::Kinematic:
        b->motionState.setWorldTransform(t);  // taken up at the next step
        break;
    case MotionType::Static:
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        m_impl->world.updateSingleAabb(&body);
        break;
    case MotionType::Dynamic:
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.activate(true);
        m_impl->world.updateSingleAabb(&body);
        break;
    }
}

Pose BulletPhysicsBackend::GetPose(BodyId id) const
{
    const BulletBody* b = m_impl->Find(id);
    if (!b)
        return {};
    btTransform t;
    if (b->desc.motion == MotionType::Kinematic)
        b->motionState.getWorldTransform(t);
    else
        t = b->body.getWorldTransform();
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

Vector3 BulletPhysicsBackend::LinearVelocity(BodyId id) const
{
    const BulletBody* b = m_impl->Find(id);
    return b && b->desc.motion == MotionType::Dynamic ? FromBt(b->body.getLinearVelocity()) : Vector3{};
}

void BulletPhysicsBackend::SetLinearVelocity(BodyId id, Vector3 velocity)
{
    BulletBody* b = m_impl->Find(id);
    if (!b || b->desc.motion != MotionType::Dynamic)
        return;
    b->body.activate(true);
    b->body.setLinearVelocity(ToBt(velocity) * b->body.getLinearFactor());
}

Vector3 BulletPhysicsBackend::AngularVelocity(BodyId id) const
{
    const BulletBody* b = m_impl->Find(id);
    return b && b->desc.motion == MotionType::Dynamic ? FromBt(b->body.getAngularVelocity()) : Vector3{};
}

void BulletPhysicsBackend::SetAngularVelocity(BodyId id, Vector3 velocity)
{
    BulletBody* b = m_impl->Find(id);
    if (!b || b->desc.motion != MotionType::Dynamic)
        return;
    b->body.activate(true);
    b->body.setAngularVelocity(ToBt(velocity) * b->body.getAngularFactor());
}

void BulletPhysicsBackend::ApplyImpulse(BodyId id, Vector3 impulse)
{
    BulletBody* b = m_impl->Find(id);
    if (!b || b->desc.motion != MotionType::Dynamic)
        return;
    b->body.activate(true);
    b->body.applyCentralImpulse(ToBt(impulse));
}

bool BulletPhysicsBackend::IsSleeping(BodyId id) const
{
    const BulletBody* b = m_impl->Find(id);
    return b && b->desc.motion == MotionType::Dynamic && b->body.getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsBackend::Step(float dt)
{
    m_impl->world.stepSimulation(dt, 0);  // exactly one step of dt, no interpolation
}

void BulletPhysicsBackend::CollectContacts(std::vector<ContactPair>& out) const
{
    btCollisionDispatcher& dispatcher = m_impl->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold lives while the bounding boxes overlap; only a point at or below zero
        // distance is a touch.
        int deepest = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= 0.0f &&
                (deepest < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0)
            continue;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        ContactPair pair;
        pair.a = static_cast<BodyId>(m->getBody0()->getUserIndex());
        pair.b = static_cast<BodyId>(m->getBody1()->getUserIndex());
        pair.point = FromBt(point.getPositionWorldOnB());
        pair.normal = FromBt(point.m_normalWorldOnB);  // from body 1 towards body 0
        if (pair.a > pair.b) {
            std::swap(pair.a, pair.b);
            pair.normal = -pair.normal;
        }
        if (pair.a != pair.b)
            out.push_back(pair);
    }
}

} // namespace engine
