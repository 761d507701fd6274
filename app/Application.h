#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "app/RecordingHeader.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"
#include "engine/routine/Task.h"
#include "game/automation/Autopilot.h"
#include "game/automation/LevelTally.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"

namespace engine {
class PlayFrameClock;
class World;
} // namespace engine

namespace game {
enum class GameState;
} // namespace game

namespace app {

class DesktopSession;
class InputRouter;
class Recorder;
class RecordingReader;
class SaveNotice;
class ScriptDriver;

// The composition root: picks the backends, builds the World and the first scene, and runs the
// frame loop (headless, optionally driven by a script, or a recording played back).
class Application {
public:
    explicit Application(Options options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Runs the game; ends with the process exit status. Hands back after every frame, so that a
    // page can give the browser its turn; a desktop program runs it to the end.
    engine::Task<int> Run(std::ostream& out);
    // Boots headless (at the first call) and lets the bot, at `skill`, play `runs` runs of
    // `level` from the main menu; for measuring the levels. Fails when the game gets stuck.
    engine::Result<game::LevelTally> MeasureLevel(int level, int runs, game::Autopilot::Skill skill);

private:
    // Where this run is recorded, and the log's first line that says so.
    struct RecordingPlan {
        std::optional<std::filesystem::path> file;
        bool keepPrevious = false;  // the data folder's own recording keeps the one before
        std::string headline;
    };

    // Makes the data folder this process's own; the exit status when another copy has it.
    std::optional<int> TakeDataFolder();
    void Boot(const RecordingHeader* replay = nullptr);
    RecordingPlan PlanRecording(const engine::KeyValueStore& store) const;
    void StartRecording(const RecordingPlan& plan, const engine::KeyValueStore& store);
    void FinishRecording();
    // Gives writes that wait their last chance; a save that failed turns status 0 into 1.
    int FinishSaving(int status);
    static void BuildFirstScene();
    engine::Task<int> RunHeadless(std::ostream& out);
    engine::Task<int> RunWindowed();
    int RunReplay(std::ostream& out);
    // Plays the frames of a recording; the reason when it stopped before its end line.
    std::optional<std::string> PlayRecording(RecordingReader& reader, const RecordingHeader& header);
    void WarnOfDifferences(const RecordingHeader& header) const;
    engine::Task<int> Autoplay(std::ostream& out, int runs);
    engine::Task<engine::Result<game::RunOutcome>> PlayRun();
    // Runs frames until the game is in `state`; false when `seconds` of game time went by first.
    engine::Task<bool> RunUntil(game::GameState state, double seconds);
    // Clicks the button at a window path through the pointer, as a finger would: down at its
    // centre, a frame, up, a frame. The reason when it cannot: no such button, hidden, disabled,
    // off screen, covered, or the press made no click.
    engine::Task<std::optional<std::string>> Click(const std::string& path);
    // Whether the window named by the first segment of `path` is opening or closing.
    static bool WindowAnimating(std::string_view path);
    game::Autopilot& Bot();
    engine::Task<int> RunWindowedScript(DesktopSession& session);
    engine::Task<int> RunScript(std::ostream& out);
    void RegisterCommands(ScriptDriver& driver);
    void RegisterInputCommands(ScriptDriver& driver);
    static void RegisterControlCommands(ScriptDriver& driver);
    void RegisterFlowCommands(ScriptDriver& driver);
    engine::Task<> RunFrames(long long count);
    // Runs `seconds` of frames: at the fixed frame rate, or on the real clock with realtime on.
    engine::Task<long long> RunSeconds(double seconds);
    bool StartupDone() const;
    // The driver's `state`: the game's state and whether its progress is kept.
    engine::JsonValue State() const;

    Options m_options;
    engine::DataFolder m_dataFolder;
    std::optional<engine::DataFolderLock> m_folderLock;  // outlives the world and its store
    std::unique_ptr<engine::World> m_world;
    engine::PlayFrameClock* m_frameClock = nullptr;  // owned by the world
    std::unique_ptr<InputRouter> m_input;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<SaveNotice> m_saveNotice;
    DesktopSession* m_session = nullptr;  // while a script or a replay runs in the window
};

} // namespace app
