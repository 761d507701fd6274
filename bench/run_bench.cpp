// The frames of whole autopilot runs on the built-in content, headless: the level, the blade row
// and its contact rules on Bullet, soap blocks swapped for their pieces and cut, the bonus climb.
// Reports simulated seconds per wall second, the per-frame cost percentiles, and the share of a
// frame that the physics steps take (timed around the physics world's own fixed-step hook).
//
//   run_bench            one won run of each level

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PointerInput.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/automation/Autopilot.h"
#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/gameplay/RunTemplates.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/LocalSave.h"

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;

// The frame ticks the game's entry object gives: the row, then the camera.
class Driver : public engine::Cloneable<Driver> {
protected:
    void Update() override { PlayerCtrl::Instance().m_Update(); }
    void LateUpdate() override { CameraCtrl::Instance()->m_LateUpdate(); }
};

struct RunTimes {
    std::vector<double> frames;  // seconds a frame
    double physics = 0;          // seconds in physics steps, all frames together
    bool won = false;
};

RunTimes PlayOneRun(int level)
{
    RunTimes times;
    auto world = std::make_unique<engine::World>();
    auto& services = world->Services();
    services.Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    services.Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
    // Hooks of one stage run in the order they were added: these two bracket the physics step.
    Clock::time_point stepStart;
    world->AddStageHook(engine::FrameStage::FixedStep, [&stepStart] { stepStart = Clock::now(); });
    services.Provide<engine::PhysicsWorld>(
        std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
    world->AddStageHook(engine::FrameStage::FixedStep, [&times, &stepStart] {
        times.physics += std::chrono::duration<double>(Clock::now() - stepStart).count();
    });
    services.Provide<engine::FragmentPhysics>(std::make_unique<engine::RigidbodyFragmentPhysics>());
    engine::PointerInput::Install(*world);
    Autopilot& bot = services.Provide<Autopilot>(std::make_unique<Autopilot>(*world));
    RegisterAllComponents();
    engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
    engine::GameObject::Create("Driver").AddComponent<Driver>();
    PhysicsLayers::Configure();
    LocalSave::SetLevel(level);
    engine::Instantiate(*LocalAssetMgr::Instance().Load_Prefab("CameraRig"));
    PlayerCtrl::Instance().Init();
    RoadCtrl::Instance().Init();
    LevelCtrl::Instance().Init();
    CameraCtrl::Instance()->Init();
    RunTemplates::Preload();
    bool over = false;
    BattleCtrl::Instance().SetSwitchToGameOver([&over] { over = true; });
    ScoreMgr::Instance().SetScore(0);
    BattleCtrl::Instance().StartBattle();
    bot.SetEnabled(true);

    for (int frame = 0; !over && frame < 90 * 60; ++frame) {
        const Clock::time_point start = Clock::now();
        world->Tick();
        times.frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    times.won = BattleCtrl::Instance().battleSuccess;
    // The singletons outlive the World: leave them as a fresh process would find them.
    PlayerCtrl::Instance().ClearMsg();
    RoadCtrl::Instance().ClearMsg();
    CameraCtrl::Instance()->ClearMsg();
    return times;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_AutopilotRun(benchmark::State& state)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::vector<double> frames;
    double physics = 0;
    for (auto _ : state) {
        RunTimes run = PlayOneRun(static_cast<int>(state.range(0)));
        if (!run.won)
            state.SkipWithError("the autopilot lost the run");
        frames.insert(frames.end(), run.frames.begin(), run.frames.end());
        physics += run.physics;
    }
    double total = 0;
    for (const double f : frames)
        total += f;
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = static_cast<double>(frames.size()) / 60.0 / total;
    state.counters["p50_us"] = Percentile(frames, 0.5) * 1e6;
    state.counters["p99_us"] = Percentile(frames, 0.99) * 1e6;
    state.counters["max_us"] = Percentile(frames, 1.0) * 1e6;
    state.counters["max_over_p50"] = Percentile(frames, 1.0) / Percentile(frames, 0.5);
    state.counters["frame_over_physics"] = physics > 0 ? total / physics : 0;
}

BENCHMARK(BM_AutopilotRun)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
