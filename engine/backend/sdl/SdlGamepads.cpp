/*
 * Turns SDL's controller events into button calls on a WindowEventSink. Handle opens and closes
 * pads as they come and go, passes buttons on by name, and feeds trigger positions to Trigger,
 * which makes presses and releases of them. Open controllers and the state of their triggers are
 * kept in m_pads by instance id; the destructor closes them before it gives the subsystem back.
 */
#include "engine/backend/sdl/SdlGamepads.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// With an axis maximum of 32767 these are 16383 and 8191: a trigger goes down at 20000, stays down
// at 12000 and comes up at 8000.
constexpr int kTriggerDown = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kTriggerUp = SDL_JOYSTICK_AXIS_MAX / 4;

} // namespace

SdlGamepads::SdlGamepads()
{
    // Without the subsystem (no joystick support on the machine) the game plays without pads.
    m_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_ready)
        Log::Warning("No gamepad support: {0}", SDL_GetError());
    // Pads present at start-up arrive as device-added events, like those plugged in later.
}

SdlGamepads::~SdlGamepads()
{
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    if (m_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& e, WindowEventSink& sink)
{
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, good for opening; in the removal and axis events it is
        // the instance id.
        Add(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(e.cdevice.which, sink);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
            sink.OnPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        // Motion of an unknown pad or of a stick is dropped, yet still reported as handled because
        // the event is a gamepad's.
        const auto it = m_pads.find(e.caxis.which);
        if (it == m_pads.end())
            return true;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            Trigger(it->second.leftTrigger, e.caxis.value, "lefttrigger", sink);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            Trigger(it->second.rightTrigger, e.caxis.value, "righttrigger", sink);
        return true;
    }
    default:
        return false;
    }
}

void SdlGamepads::Add(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Cannot open gamepad {0}: {1}", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (m_pads.contains(id)) {  // reported twice (present at start-up and added)
        // SDL counts the opens of a device, so this close undoes only the second one.
        SDL_GameControllerClose(controller);
        return;
    }
    m_pads[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Gamepad connected: {0}", name ? name : "unnamed");
}

void SdlGamepads::Remove(int instanceId, WindowEventSink& sink)
{
    const auto it = m_pads.find(instanceId);
    if (it == m_pads.end())
        return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
    // The trigger states go with the pad and no releases are sent here; the sink learns of the
    // loss through OnPadRemoved.
    m_pads.erase(it);
    Log::Info("Gamepad disconnected");
    sink.OnPadRemoved();
}

void SdlGamepads::Trigger(bool& down, int value, const char* name, WindowEventSink& sink)
{
    if (!down && value >= kTriggerDown) {
        down = true;
        sink.OnPadButton(name, true);
    } else if (down && value <= kTriggerUp) {
        down = false;
        sink.OnPadButton(name, false);
    }
}

} // namespace engine
