#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "engine/core/Result.h"
#include "game/automation/Autopilot.h"
#include "game/automation/LevelTally.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"

namespace engine {
class World;
}

namespace game {
enum class GameState;
} // namespace game

namespace app {

class DesktopSession;
class SaveNotice;
class ScriptDriver;

// The composition root: picks the backends, builds the World and the first scene, and runs the
// frame loop (headless, optionally driven by a script).
class Application {
public:
    explicit Application(Options options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Runs the game; returns the process exit status.
    int Run(std::ostream& out);
    // Boots headless (at the first call) and lets the bot, at `skill`, play `runs` runs of
    // `level` from the main menu; for measuring the levels. Fails when the game gets stuck.
    engine::Result<game::LevelTally> MeasureLevel(int level, int runs, game::Autopilot::Skill skill);

private:
    // Makes the data folder this process's own; the exit status when another copy has it.
    std::optional<int> TakeDataFolder();
    void Boot();
    // Gives writes that wait their last chance; a save that failed turns status 0 into 1.
    int FinishSaving(int status);
    static void BuildFirstScene();
    int RunHeadless(std::ostream& out);
    int RunWindowed();
    int Autoplay(std::ostream& out, int runs);
    engine::Result<game::RunOutcome> PlayRun();
    // Runs frames until the game is in `state`; false when `seconds` of game time went by first.
    bool RunUntil(game::GameState state, double seconds);
    // Clicks the button at a window path through the pointer, as a finger would: down at its
    // centre, a frame, up, a frame. The reason when it cannot: no such button, hidden, disabled,
    // off screen, covered, or the press made no click.
    std::optional<std::string> Click(const std::string& path);
    // Whether the window named by the first segment of `path` is opening or closing.
    static bool WindowAnimating(std::string_view path);
    game::Autopilot& Bot();
    int RunWindowedScript(DesktopSession& session);
    int RunScript(std::ostream& out);
    void RegisterCommands(ScriptDriver& driver);
    void RegisterInputCommands(ScriptDriver& driver);
    static void RegisterControlCommands(ScriptDriver& driver);
    void RegisterFlowCommands(ScriptDriver& driver);
    void RunFrames(long long count);
    bool StartupDone() const;

    Options m_options;
    engine::DataFolder m_dataFolder;
    std::optional<engine::DataFolderLock> m_folderLock;  // outlives the world and its store
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<SaveNotice> m_saveNotice;
    SetDeviceClock m_setDeviceClock;
    DesktopSession* m_session = nullptr;  // while a script runs in the window
};

} // namespace app
