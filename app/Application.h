#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class DesktopSession;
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

private:
    void Boot();
    int RunHeadless(std::ostream& out);
    int RunWindowed();
    int RunWindowedScript(DesktopSession& session);
    int RunScript(std::ostream& out);
    void RegisterCommands(ScriptDriver& driver);
    void RunFrames(long long count);
    bool StartupDone() const;

    Options m_options;
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::World> m_world;
    DesktopSession* m_session = nullptr;  // while a script runs in the window
};

// The data folder: the one given, else $XDG_DATA_HOME/bladerow, else ~/.local/share/bladerow.
std::filesystem::path ResolveDataDir(const Options& options);

} // namespace app
