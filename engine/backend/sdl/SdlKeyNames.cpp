#include "engine/backend/sdl/SdlKeyNames.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> CanonicalKeyName(std::string_view name)
{
    // The scancode table is built in, so this works before (and without) the video subsystem.
    const std::string text(name);
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    if (text.empty() || code == SDL_SCANCODE_UNKNOWN)
        return std::nullopt;
    return std::string(SDL_GetScancodeName(code));
}

} // namespace engine
