#include "app/Application.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <thread>

#include "app/ContentHash.h"
#include "app/DesktopSession.h"
#include "app/InputRouter.h"
#include "app/Recorder.h"
#include "app/RecordingReader.h"
#include "app/RecordingWriter.h"
#include "app/SaveNotice.h"
#include "app/ScriptDriver.h"
#include "app/StateReport.h"
#include "app/WindowPlaceFile.h"
#include "engine/backend/sdl/SdlKeyNames.h"
#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/PlayFrameClock.h"
#include "engine/platform/PointerInput.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/automation/Autopilot.h"
#include "game/core/BattleCtrl.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/progression/CurrencyMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Launch.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SettingsMgr.h"
#include "game/ui/ControlReach.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {

constexpr const char* kFirstScene = "Launch";
// Start-up that has not finished after this long is reported as it stands.
constexpr long long kMaxStartupFrames = 60 * 60;
constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr double kDefaultUntilSeconds = 60.0;
// A run to the finish takes 30–50 s; a bot run that has not ended in this long is stuck.
constexpr double kMaxRunSeconds = 180.0;
// Window animations last a fraction of a second; one still running after this is stuck.
constexpr int kMaxSettleFrames = 120;
// The recording every game in a window leaves in the data folder.
constexpr const char* kRecordingName = "bladerow.replay";

std::int64_t NanosecondsOf(engine::Instant t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// How far the device's local time is ahead of UTC, to the minute (every time zone is).
std::int64_t UtcOffsetOf(const engine::Clock& clock)
{
    const std::int64_t utc = engine::DateTime::Utc(clock.UtcNow()).ToEpochSeconds();
    const std::int64_t local = clock.LocalNow().ToEpochSeconds();
    return static_cast<std::int64_t>(std::llround(static_cast<double>(local - utc) / 60.0)) * 60;
}

// A store holding what the recording started from, so a replay never touches the saved game.
std::unique_ptr<engine::KeyValueStore> StoreOf(const engine::KeyValueMap& values)
{
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    values.ForEach([&store](const std::string& key, const engine::KeyValueMap::Value& value) {
        if (const int* i = std::get_if<int>(&value))
            store->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store->SetFloat(key, *f);
        else
            store->SetString(key, std::get<std::string>(value));
    });
    return store;
}

// The top-level keys whose values differ between two states.
std::vector<std::string> DifferingKeys(const engine::JsonValue& a, const engine::JsonValue& b)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : a.AsObject()) {
        const engine::JsonValue* other = b.Find(key);
        if (!other || other->Dump() != value.Dump())
            keys.push_back(key);
    }
    for (const auto& [key, value] : b.AsObject())
        if (!a.Find(key))
            keys.push_back(key);
    return keys;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

} // namespace

Application::Application(Options options)
    : m_options(std::move(options)),
      m_dataFolder(engine::DataFolder::Resolve(m_options.dataDir ? std::optional<std::filesystem::path>(*m_options.dataDir)
                                                                 : std::nullopt))
{
}

Application::~Application() = default;

// Opens the saved game (or, for a replay, the one the recording started from), the log with
// its first line saying where this run is recorded, then the world and its services; the
// recording, when there is one, starts before the first scene can change anything.
void Application::Boot(const RecordingHeader* replay)
{
    std::unique_ptr<engine::KeyValueStore> opened =
        replay ? StoreOf(replay->store) : engine::OpenSqliteStore(m_dataFolder.StoreFile());
#ifdef __EMSCRIPTEN__
    // Nobody can fetch a file from the page's data folder, so the page records a game only once
    // the player switches recording on.
    if (!replay && !opened->HasKey(game::SettingsMgr::kRecordKey))
        opened->SetInt(game::SettingsMgr::kRecordKey, 0);
#endif
    const RecordingPlan plan = PlanRecording(*opened);
    engine::Log::OpenFile(m_dataFolder.Root(), plan.headline);
    auto clock = std::make_unique<engine::PlayFrameClock>(kHeadlessFrameTime);
    m_frameClock = clock.get();
    m_world = std::make_unique<engine::World>(std::move(clock), replay ? replay->seed : m_options.seed);
    PlatformChoice choice{m_options.headless, m_dataFolder, m_options.resourcesDir, std::move(opened), std::nullopt, true};
    if (replay) {
        const engine::Instant start(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(replay->clockNs)));
        choice.clockStart = PlatformChoice::ClockStart{start, std::chrono::seconds(replay->utcOffset)};
        choice.analytics = false;
    }
    m_input = std::make_unique<InputRouter>(*m_world, ProvidePlatformServices(*m_world, std::move(choice)));
    m_saveNotice = std::make_unique<SaveNotice>(*m_world);
    engine::KeyValueStore& store = *m_world->Services().Get<engine::KeyValueStore>();
    m_saveNotice->Update(store);
    m_world->AddStageHook(engine::FrameStage::Input, [this, &store] { m_saveNotice->Update(store); });
    auto& bot = m_world->Services().Provide<game::Autopilot>(std::make_unique<game::Autopilot>(*m_world));
    bot.SetSkill({m_options.skill, m_options.reaction});
    bot.Seed(m_options.seed);
    game::RegisterAllComponents();
    if (plan.file)
        StartRecording(plan, *m_world->Services().Get<engine::KeyValueStore>());
    m_world->Scenes().Register(kFirstScene, {BuildFirstScene});
    m_world->Scenes().LoadScene(kFirstScene);
}

Application::RecordingPlan Application::PlanRecording(const engine::KeyValueStore& store) const
{
    if (m_options.replay)
        return {std::nullopt, false, "This run replays " + *m_options.replay + " and is not recorded"};
    if (m_options.record)
        return {std::filesystem::path(*m_options.record), false, "Recording this run to " + *m_options.record};
    if (m_options.noRecord)
        return {std::nullopt, false, "This run is not recorded (--no-record)"};
    if (m_options.headless)
        return {std::nullopt, false, "This run is not recorded (headless, without --record)"};
    if (store.GetInt(game::SettingsMgr::kRecordKey, 1) != 1)
        return {std::nullopt, false, "This run is not recorded (switched off in the settings)"};
    const std::filesystem::path file = m_dataFolder.Root() / kRecordingName;
    return {file, true, "Recording this run to " + file.string()};
}

void Application::StartRecording(const RecordingPlan& plan, const engine::KeyValueStore& store)
{
    auto writer = RecordingWriter::Create(*plan.file, plan.keepPrevious);
    if (!writer) {
        engine::Log::Error("Cannot record to {0}: {1}; the game goes on without a recording", plan.file->string(),
                           writer.Error());
        return;
    }
    RecordingHeader header;
    header.version = BLADEROW_VERSION;
    // Hashed while the window opens: the header goes out with the first frame.
    std::optional<Recorder::ContentTask> content;
    if (const auto* resources = m_world->Services().Get<engine::Resources>())
        content.emplace([roots = resources->Roots()] { return ContentHash::Of(roots); });
    header.seed = m_options.seed;
    const engine::Clock& clock = *m_world->Services().Get<engine::Clock>();
    header.clockNs = NanosecondsOf(clock.UtcNow());
    header.utcOffset = UtcOffsetOf(clock);
    header.step = kHeadlessFrameTime;
    header.store = store.Snapshot();
    m_recorder = std::make_unique<Recorder>(*m_world, std::move(*writer), std::move(header), std::move(content));
    m_input->SetRecorder(m_recorder.get());
    // The game's own recording stops as soon as the player switches it off.
    if (plan.keepPrevious)
        m_world->AddStageHook(engine::FrameStage::EndOfFrame, [this] {
            if (m_recorder && !game::SettingsMgr::Instance().OpenRecord())
                FinishRecording();
        });
}

void Application::FinishRecording()
{
    if (!m_recorder)
        return;
    m_recorder->Finish(State());
    engine::Log::Info("The recording is in {0}", m_recorder->File().string());
    m_input->SetRecorder(nullptr);
    m_recorder.reset();
}

// The first scene: the entry object, the camera rig, the lights and the user-interface root.
void Application::BuildFirstScene()
{
    engine::GameObject::Create("Launch").AddComponent<game::Launch>();
    for (const char* prefab : {"CameraRig", "Environment"})
        if (const auto tpl = game::LocalAssetMgr::Instance().Load_Prefab(prefab))
            engine::Instantiate(*tpl, {0, 0, 0}, engine::Quaternion::Identity());
    game::UIRootTwoD::CreateDefault();
}

engine::Task<int> Application::Run(std::ostream& out)
{
    if (const auto refused = TakeDataFolder())
        co_return *refused;
    if (m_options.replay)
        co_return FinishSaving(RunReplay(out));
    int status = 0;
    if (m_options.headless)
        status = co_await RunHeadless(out);
    else
        status = co_await RunWindowed();
    FinishRecording();
    co_return FinishSaving(status);
}

// Before the log is opened: a second copy must not even rotate the first one's log.
std::optional<int> Application::TakeDataFolder()
{
    m_dataFolder.Create();
    engine::DataFolderLock lock = engine::DataFolderLock::Acquire(m_dataFolder.LockFile());
    if (lock.GetState() == engine::DataFolderLock::State::InUse) {
        std::cerr << "bladerow: the data folder " << m_dataFolder.Root().string()
                  << " is in use by another copy of the game; close it first, or choose another folder with "
                     "--data-dir\n";
        return 1;
    }
    if (lock.GetState() == engine::DataFolderLock::State::Unavailable)
        engine::Log::Warning("The data folder {0} cannot be locked ({1}); nothing can be written there",
                             m_dataFolder.Root().string(), lock.Error());
    m_folderLock.emplace(std::move(lock));
    return std::nullopt;
}

int Application::FinishSaving(int status)
{
    if (!m_world)
        return status;
    engine::KeyValueStore& store = *m_world->Services().Get<engine::KeyValueStore>();
    store.FinishWaitingWrites();
    if (const auto failure = store.WriteFailure()) {
        std::cerr << "bladerow: progress was not saved (" << *failure << ")\n";
        return status == 0 ? 1 : status;
    }
    return status;
}

engine::Task<int> Application::RunWindowed()
{
    Boot();
    const WindowPlaceFile placeFile(m_dataFolder.Root() / WindowPlaceFile::kFileName);
    auto session = DesktopSession::Open(
        *m_world, *m_input,
        {placeFile.Load(), m_options.fullscreen, m_options.windowSize, m_dataFolder.GlyphCacheFile()});
    if (!session) {
        if (m_options.screenshot)
            std::cerr << "bladerow: cannot open a window (" << session.Error()
                      << "); a screenshot needs one: on a machine without a display, run it under xvfb-run "
                         "or with SDL_VIDEODRIVER=offscreen.\n";
        else
            std::cerr << "bladerow: cannot open a window (" << session.Error()
                      << "); on a machine without a display, run it with --headless.\n";
        co_return 1;
    }
    if (m_options.script || m_options.screenshot)
        co_return co_await RunWindowedScript(**session);
    // A person plays on the real clock, counted from the first frame on.
    m_frameClock->UseRealTime();
    co_await (*session)->Run();
    // Only play remembers the window: a script's or a screenshot's window is not the player's.
    placeFile.Save((*session)->Placement());
    co_return 0;
}

// Plays a recording back and prints the state it ends in: 0 when it played to its end line,
// 1 when it could not be read or stopped at a damaged line (the state reached is printed all
// the same).
int Application::RunReplay(std::ostream& out)
{
    std::ifstream file(*m_options.replay, std::ios::binary);
    if (!file) {
        std::cerr << "bladerow: cannot read the recording '" << *m_options.replay << "'\n";
        return 1;
    }
    RecordingReader reader(file);
    const auto header = reader.ReadHeader();
    if (!header) {
        std::cerr << "bladerow: cannot replay '" << *m_options.replay << "': " << header.Error() << '\n';
        return 1;
    }
    Boot(&*header);
    WarnOfDifferences(*header);
    std::unique_ptr<DesktopSession> session;
    if (!m_options.headless) {
        auto opened = DesktopSession::Open(
            *m_world, *m_input,
            {std::nullopt, false, WindowSize{header->width, header->height}, m_dataFolder.GlyphCacheFile()});
        if (!opened) {
            std::cerr << "bladerow: cannot open a window (" << opened.Error()
                      << "); on a machine without a display, replay it with --headless.\n";
            return 1;
        }
        session = std::move(*opened);
        session->SetWindowInput(false);
        m_session = session.get();
    }
    m_input->Deliver(RecordedInput::Resize(header->width, header->height));
    const auto error = PlayRecording(reader, *header);
    // The same line as the driver's `state`, so the two compare as they are.
    out << ScriptDriver::ReplyLine("state", CommandReply::Ok(State())) << '\n' << std::flush;
    m_session = nullptr;
    if (error) {
        std::cerr << "bladerow: the replay of '" << *m_options.replay << "' stopped at " << *error << '\n';
        return 1;
    }
    return 0;
}

void Application::WarnOfDifferences(const RecordingHeader& header) const
{
    if (header.version != BLADEROW_VERSION)
        engine::Log::Warning("The recording was made by bladerow {0} and this is bladerow {1}: the replay may not "
                             "end as the game did",
                             header.version.empty() ? "of an unknown version" : header.version, BLADEROW_VERSION);
    const auto* resources = m_world->Services().Get<engine::Resources>();
    const auto differ =
        ContentHash::Differences(header.content, resources ? ContentHash::Of(resources->Roots()) : ContentHash::Fingerprints{});
    if (!differ.empty())
        engine::Log::Warning("The recording was made with other content (it differs in {0}): the replay may not end "
                             "as the game did",
                             Joined(differ));
}

std::optional<std::string> Application::PlayRecording(RecordingReader& reader, const RecordingHeader& header)
{
    using SteadyClock = std::chrono::steady_clock;
    // In a window each frame is shown when the recorded game showed it.
    const SteadyClock::time_point start = SteadyClock::now();
    double played = 0;
    const auto frame = [&](double seconds) {
        m_frameClock->Give(seconds);
        if (m_session) {
            played += seconds;
            std::this_thread::sleep_until(start + std::chrono::duration_cast<SteadyClock::duration>(
                                                      std::chrono::duration<double>(played)));
            return m_session->Frame();
        }
        m_world->Tick();
        return true;
    };
    const auto deliver = [this](const std::vector<RecordedInput>& inputs) {
        for (const RecordedInput& input : inputs)
            m_input->Deliver(input);
    };
    const auto stepsUpTo = [&](std::uint64_t frameNumber) {
        while (m_world->GetTime().FrameCount() < frameNumber)
            if (!frame(header.step))
                return false;
        return true;
    };
    while (true) {
        auto item = reader.Next();
        if (!item)
            return item.Error();
        if (auto* end = std::get_if<RecordingReader::End>(&*item)) {
            if (stepsUpTo(end->frame))
                deliver(end->inputs);
            if (end->state.IsObject()) {
                const auto differ = DifferingKeys(end->state, State());
                if (!differ.empty())
                    engine::Log::Warning("The replay ended in another state than the recorded game (it differs in {0})",
                                         Joined(differ));
            }
            return std::nullopt;
        }
        const FrameRecord& record = std::get<FrameRecord>(*item);
        if (!stepsUpTo(record.frame - 1))
            return std::nullopt;  // the window was closed
        deliver(record.inputs);
        if (!frame(record.Seconds(header.step)))
            return std::nullopt;
    }
}

// A script (or, without one, start-up) played in the window, then the screenshot if one is asked
// for; the program ends there instead of going on to interactive play.
engine::Task<int> Application::RunWindowedScript(DesktopSession& session)
{
    m_session = &session;
    int status = 0;
    if (m_options.script) {
        status = co_await RunScript(std::cout);
    } else {
        for (long long i = 0; i < kMaxStartupFrames && !StartupDone(); ++i)
            co_await RunFrames(1);
    }
    if (m_options.screenshot && status != 2) {
        const auto written = session.Screenshot(*m_options.screenshot);
        if (!written) {
            std::cerr << "bladerow: cannot write the screenshot '" << *m_options.screenshot << "': " << written.Error()
                      << '\n';
            status = 1;
        } else {
            engine::Log::Info("Screenshot written to {0}", *m_options.screenshot);
        }
    }
    m_session = nullptr;
    co_return status;
}

engine::Task<int> Application::RunHeadless(std::ostream& out)
{
    Boot();
    if (m_options.script)
        co_return co_await RunScript(out);
    // Without a script the bot plays: the runs asked for, or one.
    co_return co_await Autoplay(out, m_options.autoplay.value_or(1));
}

// The bot plays `runs` runs from the main menu, level after level: one JSON line a run, then a
// summary with each level's figures. Exit status 1 when the game got stuck on the way (a state
// not reached, a button missing).
engine::Task<int> Application::Autoplay(std::ostream& out, int runs)
{
    Bot().SetEnabled(true);
    game::LevelTally tally;
    int won = 0;
    std::int64_t score = 0;
    for (int run = 1; run <= runs; ++run) {
        const auto outcome = co_await PlayRun();
        if (!outcome) {
            engine::JsonValue line = engine::JsonValue::MakeObject();
            line["error"] = outcome.Error();
            out << line.Dump() << '\n';
            co_return 1;
        }
        tally.Add(*outcome);
        won += outcome->won ? 1 : 0;
        score += outcome->score;
        engine::JsonValue line = engine::JsonValue::MakeObject();
        line["run"] = run;
        line["level"] = outcome->level;
        line["won"] = outcome->won;
        line["score"] = outcome->score;
        line["gates"] = outcome->gates;
        line["blades"] = outcome->blades;
        line["gold"] = game::CurrencyMgr::Instance().Gold();
        out << line.Dump() << '\n' << std::flush;
    }
    engine::JsonValue summary = engine::JsonValue::MakeObject();
    summary["summary"] = true;
    summary["runs"] = runs;
    summary["won"] = won;
    summary["lost"] = runs - won;
    summary["score"] = score;
    summary["skill"] = m_options.skill;
    summary["reaction"] = m_options.reaction;
    summary["levels"] = tally.ToJson();
    summary["gold"] = game::CurrencyMgr::Instance().Gold();
    out << summary.Dump() << '\n';
    co_return 0;
}

// One run from the main menu: start, play until the game-over screen, read the outcome, and
// leave by "next" after a win or "restart" after a loss.
engine::Task<engine::Result<game::RunOutcome>> Application::PlayRun()
{
    if (!co_await RunUntil(game::GameState::Main, kDefaultUntilSeconds))
        co_return engine::Result<game::RunOutcome>::Failure("the main menu did not open");
    game::Autopilot& bot = Bot();
    game::RunOutcome outcome;
    outcome.level = game::LevelCtrl::Instance().Level();
    bot.NewRun();
    if (const auto error = co_await Click("MainWindow/btnStart"))
        co_return engine::Result<game::RunOutcome>::Failure(*error);
    // Content that cannot make a run sends the game back to the main menu at once.
    if (game::GameStateMgr::Instance().curState != game::GameState::Battle)
        co_return engine::Result<game::RunOutcome>::Failure("the run did not start (the log says why)");
    if (!co_await RunUntil(game::GameState::GameOver, kMaxRunSeconds))
        co_return engine::Result<game::RunOutcome>::Failure("the run did not end");
    outcome.won = game::BattleCtrl::Instance().battleSuccess;
    outcome.score = game::ScoreMgr::Instance().Score();
    outcome.gates = game::PlayerCtrl::Instance().MultipleCount() + 1;
    outcome.blades = bot.MostBlades();
    if (const auto error = co_await Click(outcome.won ? "GameOverWindow/Success/btnNext" : "GameOverWindow/Fail/btnRestart"))
        co_return engine::Result<game::RunOutcome>::Failure(*error);
    co_return outcome;
}

engine::Result<game::LevelTally> Application::MeasureLevel(int level, int runs, game::Autopilot::Skill skill)
{
    if (!m_world)
        Boot();
    if (!RunUntil(game::GameState::Main, kDefaultUntilSeconds).RunToEnd())
        return engine::Result<game::LevelTally>::Failure("the main menu did not open");
    game::Autopilot& bot = Bot();
    bot.SetSkill(skill);
    bot.SetEnabled(true);
    game::LevelTally tally;
    for (int run = 0; run < runs; ++run) {
        // Each run's noise depends only on the seed, the level and the run's number, so a run
        // plays the same whatever was measured before it.
        bot.Seed(m_options.seed * 1000003ull + static_cast<std::uint64_t>(level) * 10007ull +
                 static_cast<std::uint64_t>(run));
        game::LevelCtrl& levels = game::LevelCtrl::Instance();
        if (levels.Level() != level) {
            levels.SetLevel(level);
            levels.TotalReset();
        }
        const auto outcome = PlayRun().RunToEnd();
        if (!outcome)
            return engine::Result<game::LevelTally>::Failure(outcome.Error());
        tally.Add(*outcome);
    }
    return tally;
}

engine::Task<int> Application::RunScript(std::ostream& out)
{
    ScriptDriver driver(out);
    RegisterCommands(driver);
    if (*m_options.script == "-")
        co_return co_await driver.Run(std::cin);
    std::ifstream file(*m_options.script);
    if (!file) {
        std::cerr << "bladerow: cannot read the script '" << *m_options.script << "'\n";
        co_return 2;
    }
    co_return co_await driver.Run(file);
}

// Each frame hands back to the driver, which in a page lets the browser run before the next.
engine::Task<> Application::RunFrames(long long count)
{
    for (long long i = 0; i < count; ++i) {
        if (m_session)
            m_session->Frame();
        else
            m_world->Tick();
        co_await engine::HandBack{};
    }
}

engine::Task<long long> Application::RunSeconds(double seconds)
{
    // Seconds of frame time, whatever the time scale: at the fixed frame rate, or on the real
    // clock with realtime on.
    if (m_frameClock->GetMode() != engine::PlayFrameClock::Mode::Real) {
        const long long frames = std::llround(seconds / kHeadlessFrameTime);
        co_await RunFrames(frames);
        co_return frames;
    }
    const double until = m_world->GetTime().UnscaledTime() + seconds;
    long long frames = 0;
    for (; m_world->GetTime().UnscaledTime() < until; ++frames)
        co_await RunFrames(1);
    co_return frames;
}

// press and release act at the next frame's input stage, as a finger would; hold presses, runs
// the given seconds of frames and releases.
void Application::RegisterInputCommands(ScriptDriver& driver)
{
    for (const bool down : {true, false}) {
        const std::string name = down ? "press" : "release";
        driver.Register(name, [name, down](const ScriptDriver::Args& args) {
            // No position: where the pointer was.
            const auto x = args.size() == 2 ? ScriptDriver::ParseNumber(args[0]) : std::nullopt;
            const auto y = args.size() == 2 ? ScriptDriver::ParseNumber(args[1]) : std::nullopt;
            if (!args.empty() && !(x && y))
                return CommandReply::Malformed("usage: " + name + " [x y] (window pixels from the top-left)");
            engine::PointerInput& pointer = engine::PointerInput::Current();
            if (x) {
                const engine::Vector2 at{static_cast<float>(*x), static_cast<float>(*y)};
                down ? pointer.QueuePress(at) : pointer.QueueRelease(at);
            } else {
                down ? pointer.QueuePress() : pointer.QueueRelease();
            }
            return CommandReply::Ok();
        });
    }
    RegisterControlCommands(driver);
    driver.Register("hold", [this](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        const auto s = args.size() == 1 ? ScriptDriver::ParseSeconds(args[0]) : std::nullopt;
        if (!s)
            co_return CommandReply::Malformed("usage: hold S (S a number of seconds from 0 to 86400)");
        engine::PointerInput::Current().QueuePress();
        if (co_await RunSeconds(*s) == 0)
            co_await RunFrames(1);
        engine::PointerInput::Current().QueueRelease();
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        co_return CommandReply::Ok(std::move(fields));
    });
}

// key and pad press or let go of a key or a gamepad button, focus gives the window's focus or takes
// it away, all at the next frame's input stage, as the window would.
void Application::RegisterControlCommands(ScriptDriver& driver)
{
    const auto upDown = [](const ScriptDriver::Args& args) -> std::optional<bool> {
        if (args.size() != 2 || (args[1] != "down" && args[1] != "up"))
            return std::nullopt;
        return args[1] == "down";
    };
    driver.Register("key", [upDown](const ScriptDriver::Args& args) {
        const auto down = upDown(args);
        const auto name = args.empty() ? std::nullopt : engine::CanonicalKeyName(args[0]);
        if (!down || !name)
            return CommandReply::Malformed("usage: key NAME down|up (NAME a key: Space, Up, W, Return, Escape, P, ...)");
        engine::ControlInput::Current().QueueKey(*name, *down);
        return CommandReply::Ok();
    });
    driver.Register("pad", [upDown](const ScriptDriver::Args& args) {
        const auto down = upDown(args);
        if (!down || !engine::ControlInput::IsGamepadButton(args[0]))
            return CommandReply::Malformed("usage: pad BUTTON down|up (BUTTON a, b, x, y, start, back, "
                                           "leftshoulder, rightshoulder, lefttrigger, righttrigger, dpup, ...)");
        engine::ControlInput::Current().QueuePad(args[0], *down);
        return CommandReply::Ok();
    });
    driver.Register("focus", [](const ScriptDriver::Args& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return CommandReply::Malformed("usage: focus off|on");
        engine::ControlInput::Current().QueueFocus(args[0] == "on");
        return CommandReply::Ok();
    });
}

// until waits for a game state; click presses a window's button by its path.
void Application::RegisterFlowCommands(ScriptDriver& driver)
{
    driver.Register("until", [this](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        const auto state = args.empty() ? std::nullopt : game::GameStateFromName(args[0]);
        const auto limit = args.size() == 2 ? ScriptDriver::ParseSeconds(args[1])
                                            : std::optional<double>(args.size() == 1 ? kDefaultUntilSeconds : -1);
        if (!state || !limit || *limit < 0 || args.size() > 2)
            co_return CommandReply::Malformed("usage: until STATE [max-seconds] (STATE one of None, Loading, Main, "
                                              "Battle, GameOver; max-seconds from 0 to 86400)");
        if (!co_await RunUntil(*state, *limit))
            co_return CommandReply::Failed(
                fmt::format("the game did not reach {0} within {1} seconds", args[0], *limit));
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        co_return CommandReply::Ok(std::move(fields));
    });
    driver.Register("click", [this](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        if (args.size() != 1)
            co_return CommandReply::Malformed("usage: click WINDOW/child/path (for example click MainWindow/btnStart)");
        if (const auto error = co_await Click(args[0]))
            co_return CommandReply::Failed(*error);
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        co_return CommandReply::Ok(std::move(fields));
    });
    driver.Register("autopilot", [this](const ScriptDriver::Args& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return CommandReply::Malformed("usage: autopilot on|off");
        Bot().SetEnabled(args[0] == "on");
        return CommandReply::Ok();
    });
    // With realtime on, frames last as long as they really take, as when a person plays.
    driver.Register("realtime", [this](const ScriptDriver::Args& args) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return CommandReply::Malformed("usage: realtime on|off");
        if (args[0] == "on")
            m_frameClock->UseRealTime();
        else
            m_frameClock->UseFixedStep();
        return CommandReply::Ok();
    });
}

engine::Task<bool> Application::RunUntil(game::GameState state, double seconds)
{
    // Game time is what the limit counts; the frame cap also ends a wait under time scale 0.
    const double until = m_world->GetTime().GameTime() + seconds;
    const long long maxFrames = std::llround(seconds / kHeadlessFrameTime) * 4 + 60;
    for (long long i = 0; game::GameStateMgr::Instance().curState != state; ++i) {
        if (m_world->GetTime().GameTime() >= until || i >= maxFrames)
            co_return false;
        co_await RunFrames(1);
    }
    co_return true;
}

engine::Task<std::optional<std::string>> Application::Click(const std::string& path)
{
    const auto button = game::WindowMgr::Instance().FindButton(path);
    if (!button)
        co_return button.Error();
    // A finger waits for a window to appear (or finish leaving) before it taps.
    for (int frame = 0; frame < kMaxSettleFrames && WindowAnimating(path); ++frame)
        co_await RunFrames(1);
    const auto at = game::ControlReach::PressPoint(*m_world, (*button)->GetGameObject());
    if (!at)
        co_return "the button " + path + " cannot be pressed: " + at.Error();
    // A finger: down at the centre for one frame, up there the next; the click is what the user
    // interface makes of it.
    bool clicked = false;
    const engine::Ref<engine::Button> target(*button);
    target->OnClick().AddListener([&clicked] { clicked = true; }, &clicked);
    engine::PointerInput& pointer = engine::PointerInput::Current();
    pointer.QueuePress(*at);
    co_await RunFrames(1);
    pointer.QueueRelease(*at);
    co_await RunFrames(1);
    if (target)
        target->OnClick().RemoveListener(&clicked);
    if (!clicked)
        co_return fmt::format("the press on {0} at ({1}, {2}) made no click: the button moved or changed under it", path,
                           std::lround(at->x), std::lround(at->y));
    co_return std::nullopt;
}

bool Application::WindowAnimating(std::string_view path)
{
    const auto it = game::WindowMgr::Instance().allList.find(path.substr(0, path.find('/')));
    return it != game::WindowMgr::Instance().allList.end() && it->second && it->second->IsAnimating();
}

game::Autopilot& Application::Bot()
{
    return *m_world->Services().Get<game::Autopilot>();
}

engine::JsonValue Application::State() const
{
    engine::JsonValue report = BuildStateReport(*m_world);
    report["save"] = m_saveNotice->Report(*m_world->Services().Get<engine::KeyValueStore>());
    return report;
}

bool Application::StartupDone() const
{
    const game::Launch* launch = m_world->FindObjectOfType<game::Launch>();
    return launch && launch->StartupDone();
}

void Application::RegisterCommands(ScriptDriver& driver)
{
    const auto frameReply = [this] {
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        return CommandReply::Ok(std::move(fields));
    };
    driver.Register("frames", [this, frameReply](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        const auto n = args.size() == 1 ? ScriptDriver::ParseFrames(args[0]) : std::nullopt;
        if (!n)
            co_return CommandReply::Malformed("usage: frames N (N a whole number from 0 to 5184000, a day of frames)");
        co_await RunFrames(*n);
        co_return frameReply();
    });
    driver.Register("seconds", [this, frameReply](const ScriptDriver::Args& args) -> engine::Task<CommandReply> {
        const auto s = args.size() == 1 ? ScriptDriver::ParseSeconds(args[0]) : std::nullopt;
        if (!s)
            co_return CommandReply::Malformed("usage: seconds S (S a number of seconds from 0 to 86400)");
        co_await RunSeconds(*s);
        co_return frameReply();
    });
    RegisterInputCommands(driver);
    RegisterFlowCommands(driver);
    driver.Register("clock", [this](const ScriptDriver::Args& args) {
        if (args.size() != 1)
            return CommandReply::Malformed("usage: clock ISO-8601 (for example clock 2027-03-01T09:00:00)");
        // A time without a zone is the device clock's local time: the machine's zone in a window,
        // UTC headless, so a script signs in on the same date in every zone.
        const auto instant = engine::DateTimeText::ParseIso8601(args[0], *m_world->Services().Get<engine::Clock>());
        if (!instant)
            return CommandReply::Malformed("clock: " + instant.Error());
        m_input->Deliver(RecordedInput::Clock(NanosecondsOf(*instant)));
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["utc"] = engine::DateTimeText::FormatIso8601Utc(*instant);
        return CommandReply::Ok(std::move(fields));
    });
    driver.Register("state", [this](const ScriptDriver::Args& args) {
        if (!args.empty())
            return CommandReply::Malformed("state takes no arguments");
        return CommandReply::Ok(State());
    });
}

} // namespace app
