// The cost of freeing a level: N root objects, each a static box on the Bullet physics world, all
// destroyed in one frame. It should grow with N, not with N squared: 8,000 at most 10 times 1,000.
//
//   teardown_bench                       the benchmarks (time per object at each N)
//   teardown_bench --driver=N [--rounds=R]  R builds and teardowns of N objects, printing the CPU
//                                        time of each (for interleaved runs of two builds), and for
//   valgrind --tool=callgrind --toggle-collect='*DestroyRoots*' teardown_bench --driver=8000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

class Level {
public:
    Level()
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        m_physics = &m_world.Services().Provide<engine::PhysicsWorld>(
            std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
    }

    // A grid of `count` pieces of 0.2 units, 0.22 apart, as a road of soap blocks would hold.
    void Build(int count)
    {
        m_roots.clear();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& piece = engine::GameObject::Create("piece");
            piece.GetTransform().SetPosition({static_cast<float>(i % 10) * 0.22f,
                                              static_cast<float>((i / 10) % 4) * 0.22f,
                                              static_cast<float>(i / 40) * 0.22f});
            piece.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
            m_roots.push_back(&piece);
        }
        m_world.Tick();  // wakes them
        // and settles them in the broadphase, as a loaded level would be: Bullet's own
        // broadphase moves a new body into its tree of resting ones at the second step.
        for (int i = 0; i < 2; ++i)
            m_physics->Step();
    }

    engine::World& GameWorld() { return m_world; }
    const std::vector<engine::GameObject*>& Roots() const { return m_roots; }

private:
    engine::World m_world;
    engine::PhysicsWorld* m_physics = nullptr;
    std::vector<engine::GameObject*> m_roots;
};

// Every root destroyed, then the frame that frees them.
[[gnu::noinline]] void DestroyRoots(Level& level)
{
    for (engine::GameObject* root : level.Roots())
        engine::Destroy(*root);
    level.GameWorld().Tick();
}

void BM_DestroyRoots(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Level level;
    for (auto _ : state) {
        state.PauseTiming();
        level.Build(count);
        state.ResumeTiming();
        DestroyRoots(level);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

double CpuMilliseconds()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

int RunDriver(int count, int rounds)
{
    Level level;
    for (int i = 0; i < rounds; ++i) {
        const double start = CpuMilliseconds();
        level.Build(count);
        const double built = CpuMilliseconds();
        DestroyRoots(level);
        std::printf("round %d: build %.3f ms, teardown %.3f ms (CPU)\n", i, built - start, CpuMilliseconds() - built);
    }
    std::printf("teardown: %d rounds of %d root objects\n", rounds, count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int driver = 0;
    int rounds = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--driver=", 9) == 0)
            driver = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::atoi(argv[i] + 9);
    }
    if (driver > 0)
        return RunDriver(driver, rounds);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
