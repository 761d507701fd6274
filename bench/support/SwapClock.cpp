// Preloaded into the game by bench/window_frames.py: it stands between the game and SDL and
// writes the time at which each frame was shown.
//   SWAP_CLOCK_FILE=FILE   one line per SDL_GL_SwapWindow, the CLOCK_MONOTONIC nanoseconds at
//                          which it returned (so after the frame was drawn and handed over);
//   SWAP_CLOCK_UNPACED=1   reports every display as 1000 Hz, so the game's frame pacer (which
//                          sleeps to 60 frames a second where vsync does not hold) never waits:
//                          the time between two swaps is then what the frame itself cost.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

// SDL's display mode, as SDL 2 lays it out.
struct SDL_DisplayMode {
    unsigned format;
    int w;
    int h;
    int refresh_rate;
    void* driverdata;
};

void SDL_GL_SwapWindow(void* window)
{
    using Swap = void (*)(void*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static const int out = [] {
        const char* path = std::getenv("SWAP_CLOCK_FILE");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    real(window);
    if (out < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // One write a frame: a process that is killed still leaves every frame it showed.
    if (write(out, line, static_cast<std::size_t>(length)) != length)
        std::perror("SwapClock");
}

int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode)
{
    using Get = int (*)(int, SDL_DisplayMode*);
    static const Get real = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "SDL_GetCurrentDisplayMode"));
    static const bool unpaced = [] {
        const char* value = std::getenv("SWAP_CLOCK_UNPACED");
        return value && std::strcmp(value, "1") == 0;
    }();
    const int result = real(display, mode);
    if (result == 0 && unpaced && mode)
        mode->refresh_rate = 1000;
    return result;
}

} // extern "C"
