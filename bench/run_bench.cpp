// The cost of the frames of a whole run on the built-in content: level templates, the blade row
// and its contact rules on Bullet, soap blocks swapped for their pieces and cut, the bonus climb.
// A simple reader of the road presses for soap and beams and releases for walls, so the run is won.
//
//   run_bench                      one run of each level, timed frame by frame

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/animation/AnimationComponentFields.h"
#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/demolition/DemolitionComponentFields.h"
#include "engine/physics/PhysicsComponentFields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/platform/PointerInput.h"
#include "engine/render/RenderComponentFields.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/LocalSave.h"

namespace {

using namespace game;

class Driver : public engine::Cloneable<Driver> {
protected:
    void Update() override { PlayerCtrl::Instance().m_Update(); }
    void LateUpdate() override { CameraCtrl::Instance()->m_LateUpdate(); }
};

// Down for soap and beams, up for walls, judged from the nearest item just ahead of the row.
bool WantLow(bool current)
{
    const engine::GameObject* row = PlayerCtrl::Instance().Player();
    const engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
    if (!row || !level)
        return false;
    const float front = row->GetTransform().Position().z;
    float nearest = 1e9f;
    for (int i = 0; i < level->GetTransform().ChildCount(); ++i) {
        const engine::GameObject& item = level->GetTransform().GetChild(i)->GetGameObject();
        const bool wall = item.Name().rfind("Wall", 0) == 0;
        const bool soap = item.Name().rfind("Soap", 0) == 0;
        if (!wall && !soap && item.Name().rfind("Beam", 0) != 0)
            continue;
        const float z = item.GetTransform().Position().z;
        const float half = soap ? 0.8f : 0.2f;
        if (z + half + 0.4f < front || z - half - 2.0f > front || z >= nearest)
            continue;
        nearest = z;
        current = !wall;
    }
    return current;
}

void BM_WholeRun(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        auto& services = world->Services();
        services.Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        services.Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        services.Provide<engine::PhysicsWorld>(
            std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
        services.Provide<engine::FragmentPhysics>(std::make_unique<engine::RigidbodyFragmentPhysics>());
        auto& pointer = engine::PointerInput::Install(*world);
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterDemolitionComponents();
        engine::RegisterAnimationComponents();
        RegisterGameplayComponents();
        engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
        engine::GameObject::Create("Driver").AddComponent<Driver>();
        LocalSave::SetLevel(level);
        engine::Instantiate(*LocalAssetMgr::Instance().Load_Prefab("CameraRig"));
        PlayerCtrl::Instance().Init();
        RoadCtrl::Instance().Init();
        LevelCtrl::Instance().Init();
        CameraCtrl::Instance()->Init();
        bool over = false;
        BattleCtrl::Instance().SetSwitchToGameOver([&over] { over = true; });
        ScoreMgr::Instance().SetScore(0);
        BattleCtrl::Instance().StartBattle();
        state.ResumeTiming();

        bool held = false;
        int frame = 0;
        for (; !over && frame < 90 * 60; ++frame) {
            const bool want = WantLow(held);
            if (want != held)
                want ? pointer.QueuePress({1, 1}) : pointer.QueueRelease({1, 1});
            held = want;
            world->Tick();
        }
        frames += frame;
        if (!BattleCtrl::Instance().battleSuccess)
            state.SkipWithError("the reader lost the run");

        state.PauseTiming();
        // The singletons outlive the World: leave them as a fresh process would find them.
        PlayerCtrl::Instance().ClearMsg();
        RoadCtrl::Instance().ClearMsg();
        CameraCtrl::Instance()->ClearMsg();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["frame_us"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WholeRun)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
