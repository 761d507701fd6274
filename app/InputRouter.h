#pragma once

#include <optional>
#include <string>

#include "app/PlatformServices.h"
#include "app/RecordedInput.h"

namespace engine {
class World;
}

namespace app {

class Recorder;

// The one way input reaches the game from outside it: the window, the automation driver and a
// replay all deliver here. A recording, when one is made, hears here of the inputs that do not
// pass through the engine's pointer or control input (those are recorded where they are
// applied, so the bot's presses count too).
class InputRouter {
public:
    InputRouter(engine::World& world, SetDeviceClock setDeviceClock);

    // Applies one input; the reason when it could not be applied (a click on a missing button).
    std::optional<std::string> Deliver(const RecordedInput& input);
    // The recording to tell, or nullptr.
    void SetRecorder(Recorder* recorder) { m_recorder = recorder; }

    // Clicks the button at a window path ("MainWindow/btnStart").
    static std::optional<std::string> Click(const std::string& path);

private:
    std::optional<std::string> Apply(const RecordedInput& input);

    engine::World& m_world;
    SetDeviceClock m_setDeviceClock;
    Recorder* m_recorder = nullptr;
};

} // namespace app
