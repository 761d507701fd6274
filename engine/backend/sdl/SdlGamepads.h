#pragma once

#include <map>

union SDL_Event;

namespace engine {

class WindowEventSink;

// The gamepads through SDL's game controller API: opened as they are plugged in (those present
// at start-up included), closed as they go. Buttons by SDL's names; a trigger counts as a button
// that goes down past half its travel and up below a quarter, so a resting trigger does not
// flicker.
class SdlGamepads {
public:
    SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Handles `event` when it is a gamepad's; false for any other event.
    bool Handle(const SDL_Event& event, WindowEventSink& sink);

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController
        bool leftTrigger = false;
        bool rightTrigger = false;
    };

    void Add(int deviceIndex);
    void Remove(int instanceId, WindowEventSink& sink);
    static void Trigger(bool& down, int value, const char* name, WindowEventSink& sink);

    bool m_ready = false;
    std::map<int, Pad> m_pads;  // by joystick instance id
};

} // namespace engine
