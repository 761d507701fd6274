// Costs of the template path a level load takes: parsing a level-sized JSON file, building its
// objects through the component registry, and a cached resource look-up.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace {

// The component that LevelJson names as type "Piece". The registry finds it by that string, so the
// name in RegisterPiece and the one in the JSON have to stay equal.
class Piece : public engine::Cloneable<Piece> {
public:
    float mass = 0;
    bool canCollision = false;
};

// A block of `pieces` soap pieces, each with a placement and one component of two fields.
std::string LevelJson(int pieces)
{
    std::string json = R"({"name":"Level","children":[{"name":"Smash","children":[)";
    for (int i = 0; i < pieces; ++i) {
        if (i)
            json += ',';
        // Ten pieces to a row: piece 27 lands at x = 7, z = 2.
        json += R"({"name":"p)" + std::to_string(i) + R"(","tag":"piece","transform":{"position":[)" +
                std::to_string(i % 10) + ",0," + std::to_string(i / 10) +
                R"(],"scale":[0.1,0.1,0.1]},"components":[{"type":"Piece","fields":{"mass":1,"canCollision":true}}]})";
    }
    // Closes the two nested lists and their objects, Smash first and then Level.
    return json + "]}]}";
}

void RegisterPiece()
{
    // The keys read here must match those LevelJson writes under "fields".
    engine::ComponentRegistry::Register<Piece>("Piece", [](Piece& p, engine::ComponentFields& f) {
        f.Read("mass", p.mass);
        f.Read("canCollision", p.canCollision);
    });
}

void BM_ParseLevelJson(benchmark::State& state)
{
    // The text is made once, outside the loop, so its string building isn't timed.
    const std::string text = LevelJson(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = engine::JsonValue::Parse(text);
        auto level = engine::Template::FromJson(*parsed, "Prefab/Level", "Level.json");
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelJson)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_InstantiateLevel(benchmark::State& state)
{
    // Registered before anything is instantiated, since the level's components are looked up by
    // type name.
    RegisterPiece();
    engine::World world;
    const auto level = engine::Template::FromJson(*engine::JsonValue::Parse(LevelJson(static_cast<int>(state.range(0)))),
                                                  "Prefab/Level", "Level.json");
    for (auto _ : state) {
        engine::GameObject& built = engine::Instantiate(*level, engine::Vector3::Zero(), engine::Quaternion::Identity());
        // Tearing down is kept off the clock, yet has to happen in each round, or the levels built
        // so far would pile up in the world.
        state.PauseTiming();
        engine::Destroy(built);
        world.Tick();
        state.ResumeTiming();
    }
    // Counts pieces only: 2000 a round, without the Level and Smash objects around them.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateLevel)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LoadCachedTemplate(benchmark::State& state)
{
    engine::Resources resources(engine::Resources::DefaultRoots());
    // This first load is untimed, so the loop below repeats a look-up already made once.
    if (!resources.Load<engine::Template>("Prefab/Road")) {
        state.SkipWithError("the built-in Prefab/Road was not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(resources.Load<engine::Template>("Prefab/Road"));
}
BENCHMARK(BM_LoadCachedTemplate);

} // namespace

BENCHMARK_MAIN();
