#pragma once


#include "app/PlatformServices.h"
#include "app/RecordedInput.h"

namespace engine {
class World;
}

namespace app {

class Recorder;

// Where the window's input and a replay's reach the game, and the driver's clock: pointer, keys,
// gamepad and focus go to the engine's pointer and control input (a recording takes those where
// they are applied, so the driver's and the bot's count too); a new window size and the device
// clock are applied at once and told to the recording, when one is made.
class InputRouter {
public:
    InputRouter(engine::World& world, SetDeviceClock setDeviceClock);

    // Applies one input (the pointer's and the control input's at the next frame).
    void Deliver(const RecordedInput& input);
    // The recording to tell, or nullptr.
    void SetRecorder(Recorder* recorder) { m_recorder = recorder; }

private:
    void Apply(const RecordedInput& input);

    engine::World& m_world;
    SetDeviceClock m_setDeviceClock;
    Recorder* m_recorder = nullptr;
};

} // namespace app
