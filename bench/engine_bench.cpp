// Costs of the engine's per-frame paths against the plain C++ they replace: component Update
// dispatch through World::Tick, a post on the message bus, and resuming a routine.
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/services/BroadcastCallBack.h"
#include "game/services/Send.h"

namespace {

// Two component classes with the same small Update, so that neither loop can be turned into
// direct calls by the compiler. The second argument of the dispatch benchmarks is the number of
// classes in the population: with 2 they alternate and every indirect call is hard to predict,
// with 1 the figures show the dispatch overhead alone.
class Mover : public engine::Component {
public:
    void Update() override = 0;
    using engine::Component::LateUpdate;  // the empty default, as the World calls it
    float value = 1.0f;
};
class MoverA final : public Mover {
public:
    void Update() override { value = value * 0.999f + 1.0f; }
};
class MoverB final : public Mover {
public:
    void Update() override { value = value * 0.998f + 1.0f; }
};

std::vector<Mover*> Populate(int count, int kinds)
{
    std::vector<Mover*> movers;
    movers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("mover");
        if (i % kinds == 0)
            movers.push_back(&object.AddComponent<MoverA>());
        else
            movers.push_back(&object.AddComponent<MoverB>());
    }
    return movers;
}

// A whole frame with `count` updating objects; the per-object figure is the time per item.
void BM_WorldTick(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    const std::vector<Mover*> movers = Populate(count, static_cast<int>(state.range(1)));
    world.Tick();  // Start
    for (auto _ : state)
        world.Tick();
    benchmark::DoNotOptimize(movers.empty() ? 0.0f : movers.front()->value);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorldTick)->ArgsProduct({{0, 100, 1000, 10000}, {1, 2}});

// The same objects, updated by a plain loop of virtual calls.
void BM_PlainVirtualLoop(benchmark::State& state)
{
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    const std::vector<Mover*> movers = Populate(count, static_cast<int>(state.range(1)));
    world.Tick();
    for (auto _ : state) {
        for (Mover* m : movers)
            m->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(movers.empty() ? 0.0f : movers.front()->value);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainVirtualLoop)->ArgsProduct({{100, 1000, 10000}, {1, 2}});

// The same, with the second pass a frame makes: Update, then LateUpdate, of every object.
void BM_PlainVirtualLoopWithLateUpdate(benchmark::State& state)
{
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    const std::vector<Mover*> movers = Populate(count, static_cast<int>(state.range(1)));
    world.Tick();
    for (auto _ : state) {
        for (Mover* m : movers)
            m->Update();
        for (Mover* m : movers)
            m->LateUpdate();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(movers.empty() ? 0.0f : movers.front()->value);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainVirtualLoopWithLateUpdate)->ArgsProduct({{100, 1000, 10000}, {1, 2}});

// A listener with the handler both dispatch paths call.
class Listener {
public:
    void OnMsg(const game::Objs& objs) { count += 1 + static_cast<int>(objs.size()); }
    int count = 0;
};

constexpr int kHandlers = 20;

void BM_SendPost20(benchmark::State& state)
{
    std::vector<Listener> listeners(kHandlers);
    for (Listener& l : listeners)
        game::Send::RegisterMsg(game::SendType::TotalReset, game::BroadcastCallBack::Bind<&Listener::OnMsg>(&l));
    for (auto _ : state)
        game::Send::SendMsg(game::SendType::TotalReset);
    benchmark::DoNotOptimize(listeners.front().count);
    for (Listener& l : listeners)
        game::Send::UnregisterMsg(game::SendType::TotalReset, game::BroadcastCallBack::Bind<&Listener::OnMsg>(&l));
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_SendPost20);

void BM_StdFunctionLoop20(benchmark::State& state)
{
    std::vector<Listener> listeners(kHandlers);
    std::vector<std::function<void(const game::Objs&)>> handlers;
    for (Listener& l : listeners)
        handlers.emplace_back([&l](const game::Objs& objs) { l.OnMsg(objs); });
    for (auto _ : state) {
        const game::Objs objs;
        for (const auto& handler : handlers)
            handler(objs);
    }
    benchmark::DoNotOptimize(listeners.front().count);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_StdFunctionLoop20);

engine::Routine EveryFrame(int& steps)
{
    for (;;) {
        ++steps;
        co_await engine::WaitForNextFrame{};
    }
}

// One frame's pass over `count` routines that each wait for the next frame; per item is the
// cost of one resumption.
void BM_RoutineResume(benchmark::State& state)
{
    engine::Time time;
    engine::RoutineRunner runner(time);
    const int count = static_cast<int>(state.range(0));
    int steps = 0;
    for (int i = 0; i < count; ++i)
        runner.Start(EveryFrame(steps));
    for (auto _ : state) {
        time.BeginFrame(1.0 / 60.0);
        runner.ResumeDue();
    }
    benchmark::DoNotOptimize(steps);
    runner.StopAll();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
