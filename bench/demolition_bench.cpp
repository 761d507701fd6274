// Cost of breaking things: the cut geometry alone, and a whole Demolish (geometry, fragment
// objects, renderers, bodies) as gameplay calls it. Goal: a box into 40 fragments in 2 ms or less.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/demolition/ConvexFracture.h"
#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

// Times the cutting alone, as the box is built once before the loop. The seed grows with each
// pass, so the result averages many cut patterns instead of one lucky or unlucky one, and it
// starts at 1 again in every run, so runs stay comparable.
void SplitBox(benchmark::State& state)
{
    const Mesh box = Primitives::Box({1, 0.4f, 2});
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto fragments = ConvexFracture::Split(box, static_cast<int>(state.range(0)), seed++);
        // Without this the compiler could drop a result that nothing reads, and the work with it.
        benchmark::DoNotOptimize(fragments);
    }
}
// Each Arg reaches the function as state.range(0), here the number of fragments asked for.
BENCHMARK(SplitBox)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

// Asks for 40 fragments like the larger SplitBox case, so the gap between the two shows what the
// source shape costs.
void SplitSphere(benchmark::State& state)
{
    const Mesh sphere = Primitives::Sphere(0.5f, 24, 16);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        auto fragments = ConvexFracture::Split(sphere, 40, seed++);
        benchmark::DoNotOptimize(fragments);
    }
}
BENCHMARK(SplitSphere)->Unit(benchmark::kMicrosecond);

// The whole path: a fresh breakable box each time (set-up and clean-up not timed).
void DemolishBox40(benchmark::State& state)
{
    World world;
    // The mesh and material are made once and shared by every pass, so their making is not part of
    // the cost.
    const auto mesh = std::make_shared<const Mesh>(Primitives::Box({1, 0.4f, 2}));
    const auto material = std::make_shared<Material>();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& object = GameObject::Create("row");
        object.AddComponent<MeshRenderer>(mesh, material);
        Fracture& fracture = object.AddComponent<Fracture>();
        fracture.SetFragmentCount(40);
        // A new seed for each object keeps one cut pattern from deciding the result.
        fracture.SetSeed(seed++);
        state.ResumeTiming();

        benchmark::DoNotOptimize(fracture.Demolish());

        state.PauseTiming();
        Destroy(object);
        // The tick runs while timing is paused, so the work it does after Destroy is not charged
        // to the next Demolish.
        world.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(DemolishBox40)->Unit(benchmark::kMicrosecond);

// A fracture into 40 fragments that become Bullet bodies on a debris layer meeting only the
// ground, then their first 50 fixed steps, as a row breaking on an obstacle costs.
void DemolishBox40ThenSteps50(benchmark::State& state)
{
    constexpr int kGroundLayer = 8;
    constexpr int kDebrisLayer = 9;
    World world;
    auto& physics = world.Services().Provide<PhysicsWorld>(
        std::make_unique<PhysicsWorld>(std::make_unique<BulletPhysicsBackend>()));
    // Only layer 8 gets true. Layer 9 itself gets false, so debris does not collide with debris
    // and the steps are spared the contacts among the 40 pieces.
    for (int layer = 0; layer < 32; ++layer)
        physics.SetLayerCollision(kDebrisLayer, layer, layer == kGroundLayer);
    // Must be in place before the first Demolish, as it is what ties the fragments to the debris
    // layer set up above.
    world.Services().Provide<FragmentPhysics>(std::make_unique<RigidbodyFragmentPhysics>(kDebrisLayer));
    GameObject& ground = GameObject::Create("ground");
    ground.SetLayer(kGroundLayer);
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    // The ground is 1 high and centred at -0.5, so its top lies at y = 0, and the row placed at y
    // = 1 breaks above it.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    const auto mesh = std::make_shared<const Mesh>(Primitives::Box({1, 0.4f, 2}));
    const auto material = std::make_shared<Material>();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& object = GameObject::Create("row");
        object.GetTransform().SetPosition({0, 1, 0});
        object.AddComponent<MeshRenderer>(mesh, material);
        Fracture& fracture = object.AddComponent<Fracture>();
        fracture.SetFragmentCount(40);
        fracture.SetSeed(seed++);
        state.ResumeTiming();

        benchmark::DoNotOptimize(fracture.Demolish());
        // The steps belong to the timed part. They are called on the physics directly, not through
        // world.Tick, so the rest of a frame's work stays out of the figure.
        for (int step = 0; step < 50; ++step)
            physics.Step();

        state.PauseTiming();
        Destroy(object);
        world.Tick();
        state.ResumeTiming();
    }
    // Read after the last pass has been cleaned up, so it shows the bodies still left then, not
    // the number during the steps.
    state.counters["bodies"] = physics.BodyCount();
}
BENCHMARK(DemolishBox40ThenSteps50)->Unit(benchmark::kMicrosecond);

// One render stage with N renderers in and out of view: culling, visibility, batching.
void RenderStage(benchmark::State& state)
{
    World world;
    world.Services().Provide<Renderer>(std::make_unique<NullRenderer>());
    GameObject& camera = GameObject::Create("camera");
    camera.GetTransform().SetPosition({0, 5, -5});
    camera.GetTransform().SetEulerAngles({30, 0, 0});
    camera.AddComponent<Camera>();
    // All pieces share one mesh and one material, which lets them be drawn as instances of one
    // batch; the counter at the end relies on that.
    const auto mesh = std::make_shared<const Mesh>(Primitives::Box({0.2f, 0.2f, 0.2f}));
    const auto material = std::make_shared<Material>();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& piece = GameObject::Create("piece");
        // Lays the pieces out in rows of 20, with x from -2.5 to 2.25 and rows 0.5 apart. Piece 45
        // is in column 5 of row 2, at x = -1.25 and z = 1; 2000 pieces make 100 rows, the last at
        // z = 49.5.
        piece.GetTransform().SetPosition({static_cast<float>(i % 20) * 0.25f - 2.5f, 0, static_cast<float>(i / 20) * 0.5f});
        piece.AddComponent<MeshRenderer>(mesh, material);
    }
    RenderSystem& system = RenderSystem::Of(world);
    for (auto _ : state)
        system.RenderNow();
    // Counts the instances in the first batch of the first view of the last frame. at() throws
    // when there is no such view or batch, so a scene with nothing in view stops the benchmark
    // instead of reporting 0.
    state.counters["visible"] = static_cast<double>(system.LastFrame().views.at(0).batches.at(0).instances.size());
}
BENCHMARK(RenderStage)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace; inside it, the function would
// not be the program's entry point.
BENCHMARK_MAIN();
