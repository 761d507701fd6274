// Cost of the sound player's requests: a short sound asked for once per cut piece must cost
// next to nothing when the cool-down drops it. Measured on the null device with the built-in clips.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/SoundMgr.h"
#include "game/services/SoundNames.h"

namespace {

// A world whose frames last `step` seconds, with a started sound player.
class SoundWorld {
public:
    explicit SoundWorld(double step) : m_world(std::make_unique<engine::FixedStepFrameClock>(step))
    {
        m_world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        m_device = &static_cast<engine::NullAudioDevice&>(
            m_world.Services().Provide<engine::AudioDevice>(std::make_unique<engine::NullAudioDevice>()));
        m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        m_sound = &engine::GameObject::Create("Launch").AddComponent<game::SoundMgr>();
        m_world.Tick();
    }

    engine::World m_world;
    engine::NullAudioDevice* m_device = nullptr;
    game::SoundMgr* m_sound = nullptr;
};

const std::string kCut(game::SoundNames::Cut);

// One request inside the cool-down: looked up and dropped.
void PlaySoundDropped(benchmark::State& state)
{
    SoundWorld world(1.0 / 60.0);
    world.m_sound->PlaySound(kCut);
    for (auto _ : state)
        world.m_sound->PlaySound(kCut);
    if (world.m_device->Played().size() != 1)
        state.SkipWithError("a request inside the cool-down was played");
}
BENCHMARK(PlaySoundDropped);

// A frame longer than the cool-down, then a burst of requests of one name: one plays (its clip
// already decoded), the rest are dropped. The frame itself is part of the figure.
void FrameWithBurst(benchmark::State& state)
{
    SoundWorld world(0.11);
    const auto requests = state.range(0);
    std::int64_t played = 0;
    for (auto _ : state) {
        world.m_world.Tick();
        for (std::int64_t i = 0; i < requests; ++i)
            world.m_sound->PlaySound(kCut);
        played += static_cast<std::int64_t>(world.m_device->Played().size());
        world.m_device->ClearPlayed();
    }
    if (played != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("not exactly one sound a frame");
    state.SetItemsProcessed(state.iterations() * requests);
}
BENCHMARK(FrameWithBurst)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
