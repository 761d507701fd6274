#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/storage/DataFolder.h"

namespace engine {
class World;
}

namespace app {

// How the platform services are chosen: the headless way (null devices, a clock that runs with
// the game's own time, so a script gives the same run anywhere) or the desktop way (real audio,
// vibration, language and clock).
struct PlatformChoice {
    bool headless = true;
    engine::DataFolder dataFolder{""};
    std::optional<std::string> resourcesOverlay;
};

// Sets the device clock to an instant; the automation driver's `clock` command.
using SetDeviceClock = std::function<void(engine::Instant)>;

// Provides every platform service of the World: store, clock, analytics, resources and images,
// audio, vibration, language, pointer and control input with the user interface and the window
// keys behind it, tweens, physics
// and rendering (a null renderer until a window's renderer replaces it). Returns the way to set
// the device clock.
SetDeviceClock ProvidePlatformServices(engine::World& world, const PlatformChoice& choice);

} // namespace app
