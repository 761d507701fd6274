// The cost of one fixed physics step on a run's road: 2,000 (or 8,000) static soap pieces, a
// trigger per block and a kinematic row at 6 units a second. Our adapter (PhysicsWorld on Bullet,
// with its transform sync, manifold walk and pair diff) against raw Bullet stepping the same world
// built by hand, with the same sleeping and broadphase settings.
//
//   physics_bench                       the benchmarks; adapter and raw runs alternate, and the
//                                       ratio is the median of each pair's ratio
//   physics_bench --driver=adapter|raw [--steps=N] [--blocks=B]
//                                       N steps of one world of B blocks of 100 pieces, for callgrind:
//   valgrind --tool=callgrind --toggle-collect='*RunSteps*' physics_bench --driver=adapter
//
// A block swap on that road: 54 static pieces appear at once (a pooled block is activated),
// then all 54 are cut (each gets a Rigidbody and a push), each followed by one step.
//   physics_bench --driver=appear|cut [--steps=N]     N swaps or N cuts of a block, for callgrind:
//   valgrind --tool=callgrind --toggle-collect='*ActivateBlock*' physics_bench --driver=appear --steps=20
//   valgrind --tool=callgrind --toggle-collect='*CutBlock*' physics_bench --driver=cut --steps=20
//
// A whole level appears: B blocks of pieces woken at once on a road the row already drives; the
// time of each of the steps that follow (none should take more than 4 ms at 8,000 pieces).
//   physics_bench --driver=level [--blocks=80] [--steps=10]

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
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

constexpr int kBlocks = 20;       // 2,000 pieces
constexpr int kLargeBlocks = 80;  // 8,000
constexpr int kPiecesPerSide = 5;  // 5 x 4 x 5 = 100 pieces a block
constexpr int kPieceLayers = 4;
constexpr float kPiece = 0.2f;
constexpr float kPieceGap = 0.22f;
constexpr float kBlockSpacing = 12.0f;
constexpr float kFirstBlockZ = 10.0f;
constexpr float kRowY = 0.4f;
constexpr float kRowStep = 0.12f;  // 6 units a second
const Vector3 kRowSize{1.5f, 0.1f, 0.1f};
const Vector3 kTriggerSize{1.4f, 1.2f, 1.4f};
// The adapter's process-wide Bullet settings (sleeping after 0.1 s, broadphase bounds 0.1 larger
// than a shape), given to the raw world too so that both step the same simulation.
constexpr float kSleepAfterSeconds = 0.1f;
constexpr float kBroadphaseMargin = 0.1f;

float RoadEnd(int blocks) { return kFirstBlockZ + static_cast<float>(blocks) * kBlockSpacing; }
Vector3 GroundSize(int blocks) { return {6.0f, 1.0f, RoadEnd(blocks) + 20.0f}; }
Vector3 GroundCentre(int blocks) { return {0, -0.5f, GroundSize(blocks).z * 0.5f - 10.0f}; }

// Calls back with the centre of every piece and trigger of the road.
template <class Piece, class Trigger>
void ForEachItem(int blocks, Piece&& piece, Trigger&& trigger)
{
    for (int b = 0; b < blocks; ++b) {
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
    // With `later` the pieces and triggers wait under an inactive level object until Appear().
    explicit AdapterRoad(int blocks = kBlocks, bool later = false)
        : m_physics(m_world.Services().Provide<engine::PhysicsWorld>(
              std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()))),
          m_roadEnd(RoadEnd(blocks))
    {
        Static("Ground", GroundCentre(blocks), GroundSize(blocks), false);
        m_level = &engine::GameObject::Create("level");
        m_level->SetActive(!later);
        ForEachItem(blocks, [this](Vector3 p) { Static("piece", p, {kPiece, kPiece, kPiece}, false, m_level); },
                    [this](Vector3 p) { Static("ChangeTrigger", p, kTriggerSize, true, m_level); });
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
        p.z = p.z > m_roadEnd ? 0.0f : p.z + kRowStep;
        t.SetPosition(p);
        m_physics.Step();
    }

    // Wakes the level's pieces at once, as loading a level does.
    void Appear() { m_level->SetActive(true); }

    long Events() const { return m_counter->events; }
    int Bodies() const { return m_physics.BodyCount(); }
    engine::World& GameWorld() { return m_world; }
    engine::PhysicsWorld& Physics() { return m_physics; }

private:
    void Static(const char* name, Vector3 p, Vector3 size, bool trigger, engine::GameObject* parent = nullptr)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        if (parent)
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        object.GetTransform().SetPosition(p);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
    }

    engine::World m_world;
    engine::PhysicsWorld& m_physics;
    float m_roadEnd;
    engine::GameObject* m_level = nullptr;
    engine::GameObject* m_row = nullptr;
    ContactCounter* m_counter = nullptr;
};

// The same road on Bullet alone, as one would write it without an engine: statics in one group,
// the row in another, static boxes never recomputed.
class RawRoad {
public:
    explicit RawRoad(int blocks = kBlocks)
        : m_roadEnd(RoadEnd(blocks)),
          m_groundShape(btVector3(GroundSize(blocks).x * 0.5f, GroundSize(blocks).y * 0.5f, GroundSize(blocks).z * 0.5f))
    {
        gDeactivationTime = kSleepAfterSeconds;
        gDbvtMargin = kBroadphaseMargin;
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_world.setForceUpdateAllAabbs(false);
        m_pieceShape.setMargin(0.01f);
        m_rowShape.setMargin(0.01f);
        const Vector3 ground = GroundCentre(blocks);
        AddStatic(m_groundShape, ground, false);
        ForEachItem(blocks, [this](Vector3 p) { AddStatic(m_pieceShape, p, false); },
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
        p.setZ(p.z() > m_roadEnd ? 0.0f : p.z() + kRowStep);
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

    float m_roadEnd;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    btBoxShape m_groundShape;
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
    AdapterRoad road(static_cast<int>(state.range(0)));
    for (auto _ : state)
        road.Step();
    state.counters["bodies"] = road.Bodies();
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(road.Events()) /
                                                       static_cast<double>(state.iterations()));
}

void BM_RawBulletFixedStep(benchmark::State& state)
{
    RawRoad road(static_cast<int>(state.range(0)));
    for (auto _ : state)
        road.Step();
}

// Adapter and raw runs alternate, one of each per round at each road size, so that the machine's
// drift and load hit both alike; each pair gives a ratio.
constexpr int kRounds = 5;

void RegisterInterleaved()
{
    for (int round = 0; round < kRounds; ++round)
        for (const int blocks : {kBlocks, kLargeBlocks}) {
            benchmark::RegisterBenchmark("BM_AdapterFixedStep", BM_AdapterFixedStep)->Arg(blocks)->MinTime(0.2);
            benchmark::RegisterBenchmark("BM_RawBulletFixedStep", BM_RawBulletFixedStep)->Arg(blocks)->MinTime(0.2);
        }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Keeps every run's CPU time a step and prints, for each road size, the minimum and median of
// both and the median of the adapter / raw ratios of the pairs.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[run.run_name.function_name][run.run_name.args].push_back(run.GetAdjustedCPUTime() /
                                                                                  1000.0);  // ns to us
    }

    void PrintRatios() const
    {
        const auto adapter = m_times.find("BM_AdapterFixedStep");
        const auto raw = m_times.find("BM_RawBulletFixedStep");
        if (adapter == m_times.end() || raw == m_times.end())
            return;
        for (const auto& [args, adapterTimes] : adapter->second) {
            const auto rawTimes = raw->second.find(args);
            if (rawTimes == raw->second.end())
                continue;
            std::vector<double> ratios;
            for (std::size_t i = 0; i < adapterTimes.size() && i < rawTimes->second.size(); ++i)
                if (rawTimes->second[i] > 0.0)
                    ratios.push_back(adapterTimes[i] / rawTimes->second[i]);
            if (ratios.empty())
                continue;
            std::printf("blocks %s: adapter %.1f / %.1f us a step (min / median), raw Bullet %.1f / %.1f; "
                        "adapter / raw, median of %zu pairs: %.3f\n",
                        args.c_str(), Min(adapterTimes), Median(adapterTimes), Min(rawTimes->second),
                        Median(rawTimes->second), ratios.size(), Median(ratios));
        }
    }

private:
    static double Min(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_times;
};

template <class Road>
[[gnu::noinline]] void RunSteps(Road& road, int steps)
{
    for (int i = 0; i < steps; ++i)
        road.Step();
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One step of the row after the level appeared, timed.
[[gnu::noinline]] double StepAfterAppear(AdapterRoad& road)
{
    const auto start = std::chrono::steady_clock::now();
    road.Step();
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

void LevelAppears(int blocks, int steps)
{
    AdapterRoad road(blocks, true);
    RunSteps(road, 10);
    const auto start = std::chrono::steady_clock::now();
    road.Appear();
    const double wake = Milliseconds(std::chrono::steady_clock::now() - start);
    std::printf("level: %d pieces woke in %.2f ms; then the steps (ms):", blocks * 100, wake);
    double worst = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double ms = StepAfterAppear(road);
        worst = std::max(worst, ms);
        std::printf(" %.2f", ms);
    }
    std::printf("\nlevel: slowest step %.2f ms (goal <= 4), %d bodies\n", worst, road.Bodies());
}

int RunDriver(const std::string& which, int steps, int blocks)
{
    if (which == "adapter") {
        AdapterRoad road(blocks > 0 ? blocks : kBlocks);
        RunSteps(road, steps > 0 ? steps : 2000);
        std::printf("adapter: %d bodies, %ld contact events\n", road.Bodies(), road.Events());
    } else if (which == "raw") {
        RawRoad road(blocks > 0 ? blocks : kBlocks);
        RunSteps(road, steps > 0 ? steps : 2000);
        std::printf("raw: done\n");
    } else if (which == "level") {
        LevelAppears(blocks > 0 ? blocks : kLargeBlocks, steps > 0 ? steps : 10);
    } else if (which == "appear") {
        steps = steps > 0 ? steps : 20;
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
        steps = steps > 0 ? steps : 20;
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
        std::fprintf(stderr, "--driver takes adapter, raw, level, appear or cut\n");
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string driver;
    int steps = 0;
    int blocks = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0)
            driver = argv[i] + 9;
        else if (std::strncmp(argv[i], "--steps=", 8) == 0)
            steps = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--blocks=", 9) == 0)
            blocks = std::atoi(argv[i] + 9);
    }
    if (!driver.empty())
        return RunDriver(driver, steps, blocks);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterInterleaved();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
