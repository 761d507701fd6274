// The frames of whole autopilot runs on the built-in content, headless: the level, the blade row
// and its contact rules on Bullet, soap blocks swapped for their pieces and cut, the bonus climb.
// Reports simulated seconds per wall second, the per-frame cost percentiles, and the share of a
// frame that the physics steps take (timed around the physics world's own fixed-step hook).
// Each level is played five times; a frame's cost is the least of its five times (raw_max_us is
// the worst single time seen, interruptions included). The save cases keep the run's values in
// the SQLite file the program keeps, free or held all along by another program (a second
// connection in BEGIN IMMEDIATE), and play on for 2 s after the game-over at the display's pace,
// as the held file's waiting pay-out is tried again every 250 ms (after_max_us: the slowest of
// those frames, the least over the repeats).
//
//   run_bench                                         one won run of each level, five times, and
//                                                     a run of level 1 held down until it breaks
//   BLADEROW_RUN_BENCH_FRAMES=frames.tsv run_bench    also the per-frame figures
//   run_bench --record FILE                           each run recorded as the game records
//                                                     (FILE holds the last), to weigh recording

#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include "app/Recorder.h"
#include "app/RecordingWriter.h"
#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/backend/sqlite/SqliteKeyValueStore.h"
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
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/gameplay/RunPhysics.h"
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
    std::vector<double> frames;   // seconds a frame
    std::vector<double> physics;  // seconds in the physics step, a frame
    std::vector<int> bodies;      // bodies in the physics world after the frame
    double worstAfter = 0;        // the slowest frame after the game-over (save cases)
    bool won = false;
};

// The file each run is recorded to (`--record FILE`), set once before the benchmarks run.
std::optional<std::string>& RecordTo()
{
    static std::optional<std::string> s_file;
    return s_file;
}

// A recorder as the program makes one, or none without `--record`.
std::unique_ptr<app::Recorder> StartRecording(engine::World& world)
{
    if (!RecordTo())
        return nullptr;
    auto writer = app::RecordingWriter::Create(*RecordTo(), false);
    if (!writer)
        return nullptr;
    app::RecordingHeader header;
    header.version = "run_bench";
    header.store = world.Services().Get<engine::KeyValueStore>()->Snapshot();
    return std::make_unique<app::Recorder>(world, std::move(*writer), std::move(header));
}

// Where the run's values are kept: in memory, or in the program's save file, free or held.
enum class Save { Memory, File, HeldFile };

// A save file in a fresh folder of the working directory, and another program's connection that
// holds its write lock while it is held.
class SaveFile {
public:
    SaveFile()
    {
        std::string pattern = (std::filesystem::current_path() / "run-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
    }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile()
    {
        Release();
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path File() const { return m_folder / "bladerow.db"; }
    void Hold()
    {
        if (sqlite3_open(File().c_str(), &m_holder) != SQLITE_OK ||
            sqlite3_exec(m_holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }
    // Lets go before the store closes, so its last flush does not wait for the lock.
    void Release()
    {
        sqlite3_close_v2(m_holder);
        m_holder = nullptr;
    }

private:
    std::filesystem::path m_folder;
    sqlite3* m_holder = nullptr;
};

// Who touches: the bot, or a finger that never lets go (the row meets the first high obstacle
// and breaks apart: the fracture frames).
enum class Touch { Autopilot, AlwaysHeld };

RunTimes PlayOneRun(int level, Touch touch, Save save = Save::Memory)
{
    RunTimes times;
    const std::unique_ptr<SaveFile> file = save == Save::Memory ? nullptr : std::make_unique<SaveFile>();
    auto world = std::make_unique<engine::World>();
    auto& services = world->Services();
    engine::KeyValueStore& store = services.Provide<engine::KeyValueStore>(
        file ? engine::OpenSqliteStore(file->File()) : std::make_unique<engine::MemoryKeyValueStore>());
    // As the program does: writes that found the file held are tried again at the end of a frame.
    if (file)
        world->AddStageHook(engine::FrameStage::EndOfFrame, [&store] { store.RetryWaitingWrites(); });
    if (save == Save::HeldFile)
        file->Hold();
    services.Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
    // Hooks of one stage run in the order they were added: these two bracket the physics step.
    Clock::time_point stepStart;
    double stepSeconds = 0;
    world->AddStageHook(engine::FrameStage::FixedStep, [&stepStart] { stepStart = Clock::now(); });
    services.Provide<engine::PhysicsWorld>(
        std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
    world->AddStageHook(engine::FrameStage::FixedStep, [&stepSeconds, &stepStart] {
        stepSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
    });
    services.Provide<engine::FragmentPhysics>(std::make_unique<engine::RigidbodyFragmentPhysics>());
    engine::PointerInput::Install(*world);
    const std::unique_ptr<app::Recorder> recorder = StartRecording(*world);
    Autopilot& bot = services.Provide<Autopilot>(std::make_unique<Autopilot>(*world));
    RegisterAllComponents();
    engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
    engine::GameObject::Create("Driver").AddComponent<Driver>();
    RunPhysics::Configure();
    LocalSave::SetLevel(level);
    engine::Instantiate(*LocalAssetMgr::Instance().Load_Prefab("CameraRig"));
    PlayerCtrl::Instance().Init();
    RoadCtrl::Instance().Init();
    LevelCtrl::Instance().Init();
    CameraCtrl::Instance()->Init();
    RunTemplates::Preload();
    // A second of the main menu, as a player sees before starting: the level builds its cuttable
    // blocks in these frames, not in the run's.
    for (int frame = 0; frame < 60; ++frame)
        world->Tick();
    bool over = false;
    BattleCtrl::Instance().SetSwitchToGameOver([&over] { over = true; });
    ScoreMgr::Instance().SetScore(0);
    BattleCtrl::Instance().StartBattle();
    if (touch == Touch::Autopilot)
        bot.SetEnabled(true);
    else
        engine::PointerInput::Current().QueuePress({540.0f, 960.0f});

    const engine::PhysicsWorld& physics = *services.Get<engine::PhysicsWorld>();
    for (int frame = 0; !over && frame < 90 * 60; ++frame) {
        stepSeconds = 0;
        const Clock::time_point start = Clock::now();
        world->Tick();
        times.frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        times.physics.push_back(stepSeconds);
        times.bodies.push_back(physics.BodyCount());
    }
    // With a save file the game plays on after the pay-out at 60 frames a second, so the store's
    // retries (250 ms apart on the real clock) fall into these frames.
    for (int frame = 0; file && frame < 2 * 60; ++frame) {
        const Clock::time_point start = Clock::now();
        world->Tick();
        times.worstAfter = std::max(times.worstAfter, std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    times.won = BattleCtrl::Instance().battleSuccess;
    if (recorder)
        recorder->Finish(engine::JsonValue::MakeObject());
    if (file)
        file->Release();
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

double Sum(const std::vector<double>& values)
{
    double total = 0;
    for (const double v : values)
        total += v;
    return total;
}

// The runs are deterministic: frame i does the same work in every repeat, so the least of its
// times is its cost without the machine's interruptions (a preemption alone is several median
// frames long). Repeats that disagree on the frame count are not the same run.
std::vector<double> LeastPerFrame(const std::vector<RunTimes>& runs, std::vector<double> RunTimes::*series)
{
    std::vector<double> least = runs.front().*series;
    for (const RunTimes& run : runs)
        for (std::size_t i = 0; i < least.size(); ++i)
            least[i] = std::min(least[i], (run.*series)[i]);
    return least;
}

// BLADEROW_RUN_BENCH_FRAMES=FILE writes the per-frame figures of each run, to find what a slow
// frame was doing.
void WriteFrames(const std::string& run, const std::vector<double>& frames, const std::vector<double>& physics,
                 const std::vector<int>& bodies)
{
    static bool started = false;
    const char* path = std::getenv("BLADEROW_RUN_BENCH_FRAMES");
    if (!path)
        return;
    std::ofstream out(path, started ? std::ios::app : std::ios::trunc);
    if (!started)
        out << "run\tframe\tframe_us\tphysics_us\tbodies\n";
    started = true;
    for (std::size_t i = 0; i < frames.size(); ++i)
        out << run << '\t' << i << '\t' << frames[i] * 1e6 << '\t' << physics[i] * 1e6 << '\t' << bodies[i] << '\n';
}

void Report(benchmark::State& state, const std::string& label, const std::vector<RunTimes>& runs)
{
    const std::vector<double> frames = LeastPerFrame(runs, &RunTimes::frames);
    const std::vector<double> physics = LeastPerFrame(runs, &RunTimes::physics);
    WriteFrames(label, frames, physics, runs.front().bodies);

    double rawMax = 0;
    for (const RunTimes& run : runs)
        rawMax = std::max(rawMax, Percentile(run.frames, 1.0));
    const double total = Sum(frames);
    const double p50 = Percentile(frames, 0.5);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["sim_s_per_wall_s"] = static_cast<double>(frames.size()) / 60.0 / total;
    state.counters["p50_us"] = p50 * 1e6;
    state.counters["p99_us"] = Percentile(frames, 0.99) * 1e6;
    state.counters["max_us"] = Percentile(frames, 1.0) * 1e6;
    state.counters["max_over_p50"] = Percentile(frames, 1.0) / p50;
    state.counters["raw_max_us"] = rawMax * 1e6;
    state.counters["frame_over_physics"] = total / Sum(physics);
    double worstAfter = runs.front().worstAfter;
    for (const RunTimes& run : runs)
        worstAfter = std::min(worstAfter, run.worstAfter);
    if (worstAfter > 0)
        state.counters["after_max_us"] = worstAfter * 1e6;
}

void PlayRuns(benchmark::State& state, int level, Touch touch, bool expectWin, Save save = Save::Memory)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::vector<RunTimes> runs;
    for (auto _ : state) {
        runs.push_back(PlayOneRun(level, touch, save));
        if (runs.back().won != expectWin)
            state.SkipWithError(expectWin ? "the autopilot lost the run" : "the held row did not break");
        if (runs.back().frames.size() != runs.front().frames.size())
            state.SkipWithError("repeats of the run took different numbers of frames");
    }
    static constexpr const char* kSaveNames[] = {"", "file/", "held-file/"};
    if (!runs.empty() && !state.error_occurred())
        Report(state,
               std::string(kSaveNames[static_cast<int>(save)]) + (touch == Touch::Autopilot ? "autopilot/" : "held/") +
                   std::to_string(level),
               runs);
}

void BM_AutopilotRun(benchmark::State& state)
{
    PlayRuns(state, static_cast<int>(state.range(0)), Touch::Autopilot, true);
}

void BM_HeldRowBreaks(benchmark::State& state)
{
    PlayRuns(state, static_cast<int>(state.range(0)), Touch::AlwaysHeld, false);
}

// Level 1 with its values in the save file: 0 free, 1 held by another program all along.
void BM_AutopilotRunSaved(benchmark::State& state)
{
    PlayRuns(state, 1, Touch::Autopilot, true, state.range(0) ? Save::HeldFile : Save::File);
}

BENCHMARK(BM_AutopilotRun)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AutopilotRunSaved)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HeldRowBreaks)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Google Benchmark's main, with `--record FILE` taken out of the arguments first.
int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--record" && i + 1 < argc)
            RecordTo() = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
