#include "app/PlatformServices.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/bullet/BulletPhysicsBackend.h"
#include "engine/backend/sdl_audio/SdlAudioDevice.h"
#include "engine/backend/sdl_haptic/SdlHapticVibration.h"
#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/backend/stb/StbImageCodec.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserFiles.h"
#endif
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/demolition/RigidbodyFragmentPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/FixedClock.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Vibration.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UiEventSystem.h"
#include "game/services/LocalAssetMgr.h"
#include "game/ui/WindowKeys.h"

namespace app {
namespace {

SetDeviceClock ProvideClock(engine::World& world, const PlatformChoice& choice)
{
    if (!choice.headless && !choice.clockStart) {
        auto& clock = world.Services().Provide<engine::Clock>(std::make_unique<engine::SystemClock>());
        auto* system = static_cast<engine::SystemClock*>(&clock);
        return [system](engine::Instant t) { system->SetOverride(t); };
    }
    // Headless: the device clock starts at the machine's time and runs with the frames, so the
    // texts it gives depend on the script, not on how fast the machine is. A replay starts it
    // where the recording did.
    const auto start = choice.clockStart.value_or(PlatformChoice::ClockStart{engine::SystemNow()});
    auto fixed = std::make_unique<engine::FixedClock>(start.utc, start.utcOffset);
    engine::FixedClock* clock = fixed.get();
    world.Services().Provide<engine::Clock>(std::move(fixed));
    world.AddStageHook(engine::FrameStage::Input, [&world, clock] {
        clock->Advance(std::chrono::duration_cast<engine::Clock::TimePoint::duration>(
            std::chrono::duration<double>(world.GetTime().UnscaledDeltaTime())));
    });
    return [clock](engine::Instant t) { clock->Set(t); };
}

#ifdef __EMSCRIPTEN__
// The page's data folder lives in memory: after a frame that committed writes, the folder is
// copied to the browser's storage, at most once a frame. Where the browser keeps nothing, the
// store says so, as one whose file cannot be written.
void KeepInBrowser(engine::World& world, engine::KeyValueStore& store)
{
    auto* sqlite = dynamic_cast<engine::SqliteKeyValueStore*>(&store);
    if (!sqlite)
        return;  // a store that could not be opened: it says so already
    if (auto why = engine::BrowserFilesNotKept())
        sqlite->SetNotKept(std::move(*why));
    world.AddStageHook(engine::FrameStage::EndOfFrame, [sqlite, copied = std::uint64_t{0}]() mutable {
        if (sqlite->Commits() != copied) {
            copied = sqlite->Commits();
            engine::FlushBrowserFiles();
        }
    });
}
#endif

void ProvideStorage(engine::World& world, PlatformChoice& choice)
{
    const engine::DataFolder& folder = choice.dataFolder;
    folder.Create();
    auto& store = world.Services().Provide<engine::KeyValueStore>(choice.store ? std::move(choice.store)
                                                                              : engine::OpenSqliteStore(folder.StoreFile()));
    // Writes that found the file held by another program are tried again, a frame at a time.
    world.AddStageHook(engine::FrameStage::EndOfFrame, [&store] { store.RetryWaitingWrites(); });
#ifdef __EMSCRIPTEN__
    KeepInBrowser(world, store);
#endif
    engine::Clock* clock = world.Services().Get<engine::Clock>();
    if (choice.analytics)
        world.Services().Provide<engine::Analytics>(
            std::make_unique<engine::JsonLinesAnalytics>(folder.AnalyticsFile(), [clock] { return clock->UtcNow(); }));
    else
        world.Services().Provide<engine::Analytics>(std::make_unique<engine::NullAnalytics>());
    game::LocalAssetMgr::Instance().SetStreamingAssetsFolder(folder.LocalFiles());
}

void ProvideResources(engine::World& world, const PlatformChoice& choice)
{
    auto& codec = world.Services().Provide<engine::ImageCodec>(std::make_unique<engine::StbImageCodec>());
    const std::filesystem::path overlay = choice.resourcesOverlay.value_or("");
    const std::vector<std::filesystem::path> roots = engine::Resources::DefaultRoots(overlay);
    for (const std::filesystem::path& root : roots)
        engine::Log::Info("Resources from {0}", root.string());
    if (roots.empty())
        engine::Log::Error("No built-in resources found (looked beside the program and in ../share/bladerow)");
    world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(roots, &codec));
}

void ProvideDevices(engine::World& world, bool headless)
{
    std::unique_ptr<engine::AudioDevice> audio;
    if (!headless) {
        if (auto output = engine::SdlAudioDevice::Open())
            audio = std::move(*output);
        else
            engine::Log::Warning("No audio device ({0}); the game plays silently", output.Error());
    }
    if (!audio)
        audio = std::make_unique<engine::NullAudioDevice>();
    world.Services().Provide<engine::AudioDevice>(std::move(audio));

    if (headless) {
        world.Services().Provide<engine::Vibration>(std::make_unique<engine::NullVibration>());
        world.Services().Provide<engine::SystemLanguage>(
            std::make_unique<engine::FixedSystemLanguage>(engine::Language::English));
    } else {
        world.Services().Provide<engine::Vibration>(engine::SdlHapticVibration::Open());
        world.Services().Provide<engine::SystemLanguage>(std::make_unique<engine::EnvironmentSystemLanguage>());
    }
}

// The pointer and the controls first, then the user interface reads the pointer and the
// windows the keys, in the same input stage.
void ProvideInput(engine::World& world)
{
    world.Services().Provide<engine::Screen>(std::make_unique<engine::Screen>());
    engine::PointerInput& pointer = engine::PointerInput::Install(world);
    engine::ControlInput::Install(world);
    auto& ui = world.Services().Provide<engine::UiEventSystem>(std::make_unique<engine::UiEventSystem>());
    world.AddStageHook(engine::FrameStage::Input, [&world, &pointer, &ui] {
        ui.Process(world, {pointer.PressedThisFrame(), pointer.ReleasedThisFrame(), pointer.Position()});
    });
    game::WindowKeys::Install(world);
}

} // namespace

SetDeviceClock ProvidePlatformServices(engine::World& world, PlatformChoice choice)
{
    SetDeviceClock setClock = ProvideClock(world, choice);
    ProvideStorage(world, choice);
    ProvideResources(world, choice);
    ProvideDevices(world, choice.headless);
    ProvideInput(world);
    engine::TweenEngine::Install(world);
    world.Services().Provide<engine::PhysicsWorld>(
        std::make_unique<engine::PhysicsWorld>(std::make_unique<engine::BulletPhysicsBackend>()));
    world.Services().Provide<engine::FragmentPhysics>(std::make_unique<engine::RigidbodyFragmentPhysics>());
    engine::RenderSystem::UseRenderer(world, std::make_unique<engine::NullRenderer>());
    return setClock;
}

} // namespace app
