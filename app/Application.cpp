#include "app/Application.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/DesktopSession.h"
#include "app/ScriptDriver.h"
#include "app/StateReport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FrameClock.h"
#include "game/core/Launch.h"

namespace app {
namespace {

constexpr const char* kFirstScene = "Launch";
// Start-up that has not finished after this long is reported as it stands.
constexpr long long kMaxStartupFrames = 60 * 60;
constexpr double kHeadlessFrameTime = 1.0 / 60.0;

} // namespace

std::filesystem::path ResolveDataDir(const Options& options)
{
    if (options.dataDir)
        return *options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bladerow";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bladerow";
    return std::filesystem::current_path() / "bladerow-data";
}

Application::Application(Options options) : m_options(std::move(options)), m_dataDir(ResolveDataDir(m_options)) {}

Application::~Application() = default;

void Application::Boot()
{
    engine::Log::OpenFile(m_dataDir);
    std::unique_ptr<engine::FrameClock> clock;
    if (m_options.headless)
        clock = std::make_unique<engine::FixedStepFrameClock>(kHeadlessFrameTime);
    else
        clock = std::make_unique<engine::SteadyFrameClock>();
    m_world = std::make_unique<engine::World>(std::move(clock), m_options.seed);
    m_world->Scenes().Register(kFirstScene, {[] { engine::GameObject::Create("Launch").AddComponent<game::Launch>(); }});
    m_world->Scenes().LoadScene(kFirstScene);
}

int Application::Run(std::ostream& out)
{
    return m_options.headless ? RunHeadless(out) : RunWindowed();
}

int Application::RunWindowed()
{
    Boot();
    auto session = DesktopSession::Open(*m_world);
    if (!session) {
        if (m_options.screenshot)
            std::cerr << "bladerow: cannot open a window (" << session.Error()
                      << "); a screenshot needs one: on a machine without a display, run it under xvfb-run "
                         "or with SDL_VIDEODRIVER=offscreen.\n";
        else
            std::cerr << "bladerow: cannot open a window (" << session.Error()
                      << "); on a machine without a display, run it with --headless.\n";
        return 1;
    }
    if (m_options.script || m_options.screenshot)
        return RunWindowedScript(**session);
    (*session)->Run();
    return 0;
}

// A script (or, without one, start-up) played in the window, then the screenshot if one is asked
// for; the program ends there instead of going on to interactive play.
int Application::RunWindowedScript(DesktopSession& session)
{
    m_session = &session;
    int status = 0;
    if (m_options.script) {
        status = RunScript(std::cout);
    } else {
        for (long long i = 0; i < kMaxStartupFrames && !StartupDone(); ++i)
            session.Frame();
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
    return status;
}

int Application::RunHeadless(std::ostream& out)
{
    Boot();
    if (m_options.script)
        return RunScript(out);
    for (long long i = 0; i < kMaxStartupFrames && !StartupDone(); ++i)
        m_world->Tick();
    ScriptDriver driver(out);
    RegisterCommands(driver);
    driver.RunLine("state");
    return driver.ExitStatus();
}

int Application::RunScript(std::ostream& out)
{
    ScriptDriver driver(out);
    RegisterCommands(driver);
    if (*m_options.script == "-")
        return driver.Run(std::cin);
    std::ifstream file(*m_options.script);
    if (!file) {
        std::cerr << "bladerow: cannot read the script '" << *m_options.script << "'\n";
        return 2;
    }
    return driver.Run(file);
}

void Application::RunFrames(long long count)
{
    for (long long i = 0; i < count; ++i) {
        if (m_session)
            m_session->Frame();
        else
            m_world->Tick();
    }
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
    driver.Register("frames", [this, frameReply](const ScriptDriver::Args& args) {
        const auto n = args.size() == 1 ? ScriptDriver::ParseInteger(args[0]) : std::nullopt;
        if (!n || *n < 0)
            return CommandReply::Malformed("usage: frames N (N a whole number, 0 or more)");
        RunFrames(*n);
        return frameReply();
    });
    driver.Register("seconds", [this, frameReply](const ScriptDriver::Args& args) {
        const auto s = args.size() == 1 ? ScriptDriver::ParseNumber(args[0]) : std::nullopt;
        if (!s || *s < 0)
            return CommandReply::Malformed("usage: seconds S (S a number of seconds, 0 or more)");
        // Seconds of frame time at the fixed frame rate, whatever the time scale.
        RunFrames(std::llround(*s / kHeadlessFrameTime));
        return frameReply();
    });
    driver.Register("state", [this](const ScriptDriver::Args& args) {
        if (!args.empty())
            return CommandReply::Malformed("state takes no arguments");
        return CommandReply::Ok(BuildStateReport(*m_world));
    });
}

} // namespace app
