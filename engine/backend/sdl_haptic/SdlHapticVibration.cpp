/*
 * Opens the first SDL haptic device that passes both rumble checks and plays a fixed buzz on it;
 * without such a device, calls to vibrate fall through.
 */
#include "engine/backend/sdl_haptic/SdlHapticVibration.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A short buzz, like a phone's feedback vibration.
constexpr float kStrength = 0.75f;
constexpr Uint32 kMilliseconds = 400;

} // namespace

std::unique_ptr<SdlHapticVibration> SdlHapticVibration::Open()
{
    std::unique_ptr<SdlHapticVibration> vibration(new SdlHapticVibration());
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info("No vibration: {0}", SDL_GetError());
        return vibration;
    }
    // Set only after a successful init, so the destructor's quit balances it.
    vibration->m_subsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !vibration->m_haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic)
            continue;
        // Rumble has to be initialised before it can be played; a device that fails either step is
        // closed and the next index is tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            vibration->m_haptic = haptic;
        else
            SDL_HapticClose(haptic);
    }
    if (vibration->m_haptic)
        Log::Info("Vibration on {0}", SDL_HapticName(SDL_HapticIndex(vibration->m_haptic)));
    return vibration;
}

SdlHapticVibration::~SdlHapticVibration()
{
    // The device goes first, while its subsystem is still running.
    if (m_haptic)
        SDL_HapticClose(m_haptic);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticVibration::Vibrate()
{
    if (m_haptic && SDL_HapticRumblePlay(m_haptic, kStrength, kMilliseconds) != 0)
        Log::Warning("Vibration failed: {0}", SDL_GetError());
}

} // namespace engine
