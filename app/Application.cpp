#include "app/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/DesktopSession.h"
#include "app/ScriptDriver.h"
#include "app/StateReport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Launch.h"
#include "game/services/LocalAssetMgr.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

namespace app {
namespace {

constexpr const char* kFirstScene = "Launch";
// Start-up that has not finished after this long is reported as it stands.
constexpr long long kMaxStartupFrames = 60 * 60;
constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr double kDefaultUntilSeconds = 60.0;

} // namespace

Application::Application(Options options)
    : m_options(std::move(options)),
      m_dataFolder(engine::DataFolder::Resolve(m_options.dataDir ? std::optional<std::filesystem::path>(*m_options.dataDir)
                                                                 : std::nullopt))
{
}

Application::~Application() = default;

void Application::Boot()
{
    engine::Log::OpenFile(m_dataFolder.Root());
    std::unique_ptr<engine::FrameClock> clock;
    if (m_options.headless)
        clock = std::make_unique<engine::FixedStepFrameClock>(kHeadlessFrameTime);
    else
        clock = std::make_unique<engine::SteadyFrameClock>();
    m_world = std::make_unique<engine::World>(std::move(clock), m_options.seed);
    m_setDeviceClock =
        ProvidePlatformServices(*m_world, {m_options.headless, m_dataFolder, m_options.resourcesDir});
    game::RegisterAllComponents();
    m_world->Scenes().Register(kFirstScene, {BuildFirstScene});
    m_world->Scenes().LoadScene(kFirstScene);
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

int Application::Run(std::ostream& out)
{
    return m_options.headless ? RunHeadless(out) : RunWindowed();
}

int Application::RunWindowed()
{
    Boot();
    auto session = DesktopSession::Open(*m_world);
    if (!session) {
        std::cerr << "bladerow: cannot open a window (" << session.Error()
                  << "); on a machine without a display, run it with --headless.\n";
        return 1;
    }
    (*session)->Run();
    return 0;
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
    for (long long i = 0; i < count; ++i)
        m_world->Tick();
}

// press and release act at the next frame's input stage, as a finger would; hold presses, runs
// the given seconds of frames and releases.
void Application::RegisterInputCommands(ScriptDriver& driver)
{
    const auto position = [](const ScriptDriver::Args& args) -> std::optional<std::optional<engine::Vector2>> {
        if (args.empty())
            return std::optional<engine::Vector2>{};
        if (args.size() != 2)
            return std::nullopt;
        const auto x = ScriptDriver::ParseNumber(args[0]);
        const auto y = ScriptDriver::ParseNumber(args[1]);
        if (!x || !y)
            return std::nullopt;
        return std::optional<engine::Vector2>(engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)});
    };
    driver.Register("press", [position](const ScriptDriver::Args& args) {
        const auto at = position(args);
        if (!at)
            return CommandReply::Malformed("usage: press [x y] (window pixels from the top-left)");
        if (*at)
            engine::PointerInput::Current().QueuePress(**at);
        else
            engine::PointerInput::Current().QueuePress();
        return CommandReply::Ok();
    });
    driver.Register("release", [position](const ScriptDriver::Args& args) {
        const auto at = position(args);
        if (!at)
            return CommandReply::Malformed("usage: release [x y] (window pixels from the top-left)");
        if (*at)
            engine::PointerInput::Current().QueueRelease(**at);
        else
            engine::PointerInput::Current().QueueRelease();
        return CommandReply::Ok();
    });
    driver.Register("hold", [this](const ScriptDriver::Args& args) {
        const auto s = args.size() == 1 ? ScriptDriver::ParseNumber(args[0]) : std::nullopt;
        if (!s || *s < 0)
            return CommandReply::Malformed("usage: hold S (S a number of seconds, 0 or more)");
        engine::PointerInput::Current().QueuePress();
        RunFrames(std::max(1LL, std::llround(*s / kHeadlessFrameTime)));
        engine::PointerInput::Current().QueueRelease();
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        return CommandReply::Ok(std::move(fields));
    });
}

// until waits for a game state; click presses a window's button by its path.
void Application::RegisterFlowCommands(ScriptDriver& driver)
{
    driver.Register("until", [this](const ScriptDriver::Args& args) {
        const auto state = args.empty() ? std::nullopt : game::GameStateFromName(args[0]);
        const auto limit = args.size() == 2 ? ScriptDriver::ParseNumber(args[1])
                                            : std::optional<double>(args.size() == 1 ? kDefaultUntilSeconds : -1);
        if (!state || !limit || *limit < 0 || args.size() > 2)
            return CommandReply::Malformed(
                "usage: until STATE [max-seconds] (STATE one of None, Loading, Main, Battle, GameOver)");
        // Game time is what the limit counts; the frame cap also ends a wait under time scale 0.
        const double until = m_world->GetTime().GameTime() + *limit;
        const long long maxFrames = std::llround(*limit / kHeadlessFrameTime) * 4 + 60;
        for (long long i = 0; game::GameStateMgr::Instance().curState != *state; ++i) {
            if (m_world->GetTime().GameTime() >= until || i >= maxFrames)
                return CommandReply::Failed(fmt::format("the game did not reach {0} within {1} seconds",
                                                        args[0], *limit));
            m_world->Tick();
        }
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["frame"] = m_world->GetTime().FrameCount();
        return CommandReply::Ok(std::move(fields));
    });
    driver.Register("click", [](const ScriptDriver::Args& args) {
        if (args.size() != 1)
            return CommandReply::Malformed("usage: click WINDOW/child/path (for example click MainWindow/btnStart)");
        const auto button = game::WindowMgr::Instance().FindButton(args[0]);
        if (!button)
            return CommandReply::Failed(button.Error());
        if (!(*button)->Click())
            return CommandReply::Failed("the button " + args[0] + " is not interactable");
        return CommandReply::Ok();
    });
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
    RegisterInputCommands(driver);
    RegisterFlowCommands(driver);
    driver.Register("clock", [this](const ScriptDriver::Args& args) {
        if (args.size() != 1)
            return CommandReply::Malformed("usage: clock ISO-8601 (for example clock 2027-03-01T09:00:00)");
        const auto instant = engine::DateTimeText::ParseIso8601(args[0]);
        if (!instant)
            return CommandReply::Malformed("clock: " + instant.Error());
        m_setDeviceClock(*instant);
        engine::JsonValue fields = engine::JsonValue::MakeObject();
        fields["utc"] = engine::DateTimeText::FormatIso8601Utc(*instant);
        return CommandReply::Ok(std::move(fields));
    });
    driver.Register("state", [this](const ScriptDriver::Args& args) {
        if (!args.empty())
            return CommandReply::Malformed("state takes no arguments");
        return CommandReply::Ok(BuildStateReport(*m_world));
    });
}

} // namespace app
