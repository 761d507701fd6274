// The cost of one fixed physics step on a run's road: 2,000 static soap pieces, 20 triggers and
// a kinematic row at 6 units a second. Our adapter (PhysicsWorld on Bullet, with its transform
// sync, manifold walk and pair diff) against raw Bullet stepping the same world built by hand.
//
//   physics_bench                       both benchmarks and their ratio
//   physics_bench --driver=adapter|raw [--steps=N]
//                                       N steps of one world for callgrind:
//   valgrind --tool=callgrind --toggle-collect='*RunSteps*' physics_bench --driver=adapter
//
// A block swap on that road: 54 static pieces appear at once (a pooled block is activated),
// then all 54 are cut (each gets a Rigidbody and a push), each followed by one step.
//   physics_bench --driver=appear|cut [--steps=N]     N swaps or N cuts of a block, for callgrind:
//   valgrind --tool=callgrind --toggle-collect='*ActivateBlock*' physics_bench --driver=appear --steps=20
//   valgrind --tool=callgrind --toggle-collect='*CutBlock*' physics_bench --driver=cut --steps=20

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsEventListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr int kBlocks = 20;
constexpr int kPiecesPerSide = 5;  // 5 x 4 x 5 = 100 pieces a block
constexpr int kPieceLayers = 4;
constexpr float kPiece = 0.2f;
constexpr float kPieceGap = 0.22f;
constexpr float kBlockSpacing = 12.0f;
constexpr float kFirstBlockZ = 10.0f;
constexpr float kRowY = 0.4f;
constexpr float kRowStep = 0.12f;  // 6 units a second
constexpr float kRoadEnd = kFirstBlockZ + kBlocks * kBlockSpacing;
const Vector3 kRowSize{1.5f, 0.1f, 0.1f};
const Vector3 kTriggerSize{1.4f, 1.2f, 1.4f};
const Vector3 kGroundSize{6.0f, 1.0f, kRoadEnd + 20.0f};

// Calls back with the centre of every piece and trigger of the road.
template <class Piece, class Trigger>
void ForEachItem(Piece&& piece, Trigger&& trigger)
{
    for (int b = 0; b < kBlocks; ++b) {
        const float z0 = kFirstBlockZ + static_cast<float>(b) * kBlockSpacing;
        for (int x = 0; x < kPiecesPerSide; ++x)
            for (int y = 0; y < kPieceLayers; ++y)
                for (int z = 0; z < kPiecesPerSide; ++z)
                    piece(Vector3{(static_cast<float>(x) - 2.0f) * kPieceGap, 0.1f + static_cast<float>(y) * kPieceGap,
                                  z0 + static_cast<float>(z) * kPieceGap});
        trigger(Vector3{0.0f, 0.6f, z0 + 2.0f * kPieceGap});
    }
}

// Counts what the row hears, as the game's contact component would.
class ContactCounter final : public engine::Component, public engine::PhysicsEventListener {
public:
    long events = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++events; }
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

class AdapterRoad {
public:
    AdapterRoad()
        : m_physics(m_world.Services().Provide<engine::PhysicsWorld>(
              std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>())))
    {
        Static("Ground", {0, -0.5f, kGroundSize.z * 0.5f - 10.0f}, kGroundSize, false);
        ForEachItem([this](Vector3 p) { Static("piece", p, {kPiece, kPiece, kPiece}, false); },
                    [this](Vector3 p) { Static("ChangeTrigger", p, kTriggerSize, true); });
        m_row = &engine::GameObject::Create("row");
        m_row->GetTransform().SetPosition({0, kRowY, 0});
        m_row->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        m_row->AddComponent<engine::BoxCollider>().SetSize(kRowSize);
        m_counter = &m_row->AddComponent<ContactCounter>();
        m_physics.Step();  // builds the broadphase, as a level load would
    }

    void Step()
    {
        engine::Transform& t = m_row->GetTransform();
        Vector3 p = t.Position();
        p.z = p.z > kRoadEnd ? 0.0f : p.z + kRowStep;
        t.SetPosition(p);
        m_physics.Step();
    }

    long Events() const { return m_counter->events; }
    int Bodies() const { return m_physics.BodyCount(); }
    engine::World& GameWorld() { return m_world; }
    engine::PhysicsWorld& Physics() { return m_physics; }

private:
    void Static(const char* name, Vector3 p, Vector3 size, bool trigger)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition(p);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
    }

    engine::World m_world;
    engine::PhysicsWorld& m_physics;
    engine::GameObject* m_row = nullptr;
    ContactCounter* m_counter = nullptr;
};

// The same road on Bullet alone, as one would write it without an engine: statics in one group,
// the row in another, static boxes never recomputed.
class RawRoad {
public:
    RawRoad()
    {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_world.setForceUpdateAllAabbs(false);
        m_pieceShape.setMargin(0.01f);
        m_rowShape.setMargin(0.01f);
        AddStatic(m_groundShape, {0, -0.5f, kGroundSize.z * 0.5f - 10.0f}, false);
        ForEachItem([this](Vector3 p) { AddStatic(m_pieceShape, p, false); },
                    [this](Vector3 p) { AddStatic(m_triggerShape, p, true); });

        m_rowState.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, kRowY, 0)));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, &m_rowState, &m_rowShape);
        m_row = std::make_unique<btRigidBody>(info);
        m_row->setCollisionFlags(m_row->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_world.addRigidBody(m_row.get(), kRowGroup, kStaticGroup);
        m_row->forceActivationState(DISABLE_DEACTIVATION);
        m_world.stepSimulation(0.02f, 0);
    }

    ~RawRoad()
    {
        m_world.removeRigidBody(m_row.get());
        for (auto& body : m_statics)
            m_world.removeRigidBody(body.get());
    }

    void Step()
    {
        btTransform t;
        m_rowState.getWorldTransform(t);
        btVector3 p = t.getOrigin();
        p.setZ(p.z() > kRoadEnd ? 0.0f : p.z() + kRowStep);
        t.setOrigin(p);
        m_rowState.setWorldTransform(t);
        m_world.stepSimulation(0.02f, 0);
    }

private:
    static constexpr int kStaticGroup = 1;
    static constexpr int kRowGroup = 2;

    void AddStatic(btCollisionShape& shape, Vector3 p, bool trigger)
    {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        if (trigger)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        m_world.addRigidBody(body.get(), kStaticGroup, kRowGroup);
        m_statics.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btBoxShape m_groundShape{btVector3(kGroundSize.x * 0.5f, kGroundSize.y * 0.5f, kGroundSize.z * 0.5f)};
    btBoxShape m_pieceShape{btVector3(kPiece * 0.5f, kPiece * 0.5f, kPiece * 0.5f)};
    btBoxShape m_triggerShape{btVector3(kTriggerSize.x * 0.5f, kTriggerSize.y * 0.5f, kTriggerSize.z * 0.5f)};
    btBoxShape m_rowShape{btVector3(kRowSize.x * 0.5f, kRowSize.y * 0.5f, kRowSize.z * 0.5f)};
    btDefaultMotionState m_rowState;
    std::unique_ptr<btRigidBody> m_row;
    std::vector<std::unique_ptr<btRigidBody>> m_statics;
};

// A pooled block of 6 x 3 x 3 = 54 soap pieces ahead of the row, built inactive.
class PooledBlock {
public:
    static constexpr int kPieces = 54;

    PooledBlock()
    {
        m_root = &engine::GameObject::Create("block");
        m_root->SetActive(false);
        m_root->GetTransform().SetPosition({0, 0, kFirstBlockZ + 4.0f});
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 3; ++z) {
                    engine::GameObject& piece = engine::GameObject::Create("piece");
                    piece.GetTransform().SetParent(&m_root->GetTransform(), false);
                    piece.GetTransform().SetLocalPosition({(static_cast<float>(x) - 2.5f) * kPieceGap,
                                                           0.1f + static_cast<float>(y) * kPieceGap,
                                                           static_cast<float>(z) * kPieceGap});
                    piece.AddComponent<engine::BoxCollider>().SetSize({kPiece, kPiece, kPiece});
                    m_pieces.push_back(&piece);
                }
    }

    engine::GameObject& Root() { return *m_root; }
    const std::vector<engine::GameObject*>& Pieces() const { return m_pieces; }

private:
    engine::GameObject* m_root = nullptr;
    std::vector<engine::GameObject*> m_pieces;
};

// Bullet moves a new static proxy into its tree of resting ones two steps after it is added:
// settle the road first, so that the swaps measured do not pay for the road's own build.
void Settle(AdapterRoad& road)
{
    for (int i = 0; i < 3; ++i)
        road.Physics().Step();
}

// The swap frame: the block's 54 static bodies appear, then one step.
[[gnu::noinline]] void ActivateBlock(AdapterRoad& road, PooledBlock& block)
{
    block.Root().SetActive(true);
    road.Physics().Step();
}

// Every piece is cut loose: a Rigidbody turns it dynamic and a push sends it up; then one step.
[[gnu::noinline]] void CutBlock(AdapterRoad& road, PooledBlock& block)
{
    for (engine::GameObject* piece : block.Pieces())
        piece->AddComponent<engine::Rigidbody>().AddForce({0.0f, 250.0f, 0.0f});
    road.Physics().Step();
}

void BM_StaticBoxesAppear(benchmark::State& state)
{
    AdapterRoad road;
    PooledBlock block;
    Settle(road);
    for (auto _ : state) {
        ActivateBlock(road, block);
        state.PauseTiming();
        block.Root().SetActive(false);
        road.Physics().Step();
        state.ResumeTiming();
    }
}

void BM_CutPieces(benchmark::State& state)
{
    AdapterRoad road;
    Settle(road);
    for (auto _ : state) {
        state.PauseTiming();
        PooledBlock block;
        block.Root().SetActive(true);
        road.Physics().Step();
        state.ResumeTiming();
        CutBlock(road, block);
        state.PauseTiming();
        engine::Destroy(block.Root());
        road.GameWorld().Tick();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StaticBoxesAppear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutPieces)->Unit(benchmark::kMicrosecond);

void BM_AdapterFixedStep(benchmark::State& state)
{
    AdapterRoad road;
    for (auto _ : state)
        road.Step();
    state.counters["bodies"] = road.Bodies();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(road.Events()) /
                                                       static_cast<double>(state.iterations()));
}

void BM_RawBulletFixedStep(benchmark::State& state)
{
    RawRoad road;
    for (auto _ : state)
        road.Step();
}

// The two are interleaved and repeated so that machine noise hits both alike.
BENCHMARK(BM_AdapterFixedStep)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_RawBulletFixedStep)->MinTime(0.5)->Repetitions(3);

// Keeps the fastest repetition of each benchmark and prints their ratio at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double perStep = run.GetAdjustedCPUTime();
            const std::string name = run.run_name.function_name;
            const auto it = m_best.find(name);
            if (it == m_best.end() || perStep < it->second)
                m_best[name] = perStep;
        }
    }

    void PrintRatio() const
    {
        const auto adapter = m_best.find("BM_AdapterFixedStep");
        const auto raw = m_best.find("BM_RawBulletFixedStep");
        if (adapter == m_best.end() || raw == m_best.end() || raw->second <= 0.0)
            return;
        std::printf("adapter / raw Bullet, fastest CPU time a step: %.3f (goal <= 1.2)\n",
                    adapter->second / raw->second);
    }

private:
    std::map<std::string, double> m_best;
};

template <class Road>
[[gnu::noinline]] void RunSteps(Road& road, int steps)
{
    for (int i = 0; i < steps; ++i)
        road.Step();
}

int RunDriver(const std::string& which, int steps)
{
    if (which == "adapter") {
        AdapterRoad road;
        RunSteps(road, steps);
        std::printf("adapter: %d steps, %ld contact events\n", steps, road.Events());
    } else if (which == "raw") {
        RawRoad road;
        RunSteps(road, steps);
        std::printf("raw: %d steps\n", steps);
    } else if (which == "appear") {
        AdapterRoad road;
        PooledBlock block;
        Settle(road);
        for (int i = 0; i < steps; ++i) {
            ActivateBlock(road, block);
            block.Root().SetActive(false);
            road.Physics().Step();
        }
        std::printf("appear: %d swaps of %d pieces, %d bodies\n", steps, PooledBlock::kPieces, road.Bodies());
    } else if (which == "cut") {
        AdapterRoad road;
        Settle(road);
        for (int i = 0; i < steps; ++i) {
            PooledBlock block;
            block.Root().SetActive(true);
            road.Physics().Step();
            CutBlock(road, block);
            engine::Destroy(block.Root());
            road.GameWorld().Tick();
        }
        std::printf("cut: %d blocks of %d pieces, %d bodies\n", steps, PooledBlock::kPieces, road.Bodies());
    } else {
        std::fprintf(stderr, "--driver takes adapter, raw, appear or cut\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver;
    int steps = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0)
            driver = argv[i] + 9;
        else if (std::strncmp(argv[i], "--steps=", 8) == 0)
            steps = std::atoi(argv[i] + 8);
    }
    if (!driver.empty())
        return RunDriver(driver, steps);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
