#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
class World;
}

namespace app {

// How the platform services are chosen: the headless way (null devices, a clock that runs with
// the game's own time, so a script gives the same run anywhere) or the desktop way (real audio,
// vibration, language and clock).
struct PlatformChoice {
    // A device clock that starts at a given instant and runs with the frames (a replay).
    struct ClockStart {
        engine::Instant utc;
        std::chrono::seconds utcOffset{0};
    };

    bool headless = true;
    engine::DataFolder dataFolder{""};
    std::optional<std::string> resourcesOverlay;
    std::unique_ptr<engine::KeyValueStore> store;  // the saved values; opened in the data folder when empty
    std::optional<ClockStart> clockStart;
    bool analytics = true;                         // false: reports go nowhere
};

// Sets the device clock to an instant; the automation driver's `clock` command.
using SetDeviceClock = std::function<void(engine::Instant)>;

// Provides every platform service of the World: store, clock, analytics, resources and images,
// audio, vibration, language, pointer and control input with the user interface and the window
// keys behind it, tweens, physics
// and rendering (a null renderer until a window's renderer replaces it). Returns the way to set
// the device clock.
SetDeviceClock ProvidePlatformServices(engine::World& world, PlatformChoice choice);

} // namespace app
