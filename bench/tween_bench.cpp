// Cost of the tween stage: a frame of the World with N transform tweens running, and the cost
// of starting and killing a tween as the row does on every press and release.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

void BM_FrameWithTweens(benchmark::State& state)
{
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i)
        transforms.push_back(&engine::GameObject::Create("t").GetTransform());
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 600 == 0)  // long tweens, restarted every 10 s of frames so N stay alive
            for (engine::Transform* t : transforms)
                engine::Tween::MoveY(*t, 5.0f, 20.0f).SetEase(engine::Ease::InOutSine);
        world.Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(100)->Arg(2000);

void BM_KillAndRestart(benchmark::State& state)
{
    engine::World world;
    engine::Transform& row = engine::GameObject::Create("row").GetTransform();
    bool down = false;
    for (auto _ : state) {
        engine::Tween::KillTweensOf(row);
        engine::Tween::MoveY(row, down ? 2.0f : 0.4f, 0.2f);
        down = !down;
        world.Tick();
    }
}
BENCHMARK(BM_KillAndRestart);

} // namespace

BENCHMARK_MAIN();
