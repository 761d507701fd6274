#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <memory>

#include "engine/backend/sdl/SdlWindow.h"

namespace engine::testing {

// Opens a real window with an OpenGL context on SDL's offscreen driver (EGL, no X server).
// Mesa's drivers are loaded once and never unloaded, so LeakSanitizer does not blame them.
inline std::unique_ptr<SdlWindow> OpenOffscreenWindow(int width = 540, int height = 960)
{
    static const bool s_loaded = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // llvmpipe rasterises on the calling thread: its worker threads, ending with the context,
        // now and then crash LeakSanitizer's exit scan (it reads their freed thread-local blocks).
        // Pixels are the same for every thread count.
        setenv("LP_NUM_THREADS", "0", 0);
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)s_loaded;
    SdlWindow::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    auto window = SdlWindow::Open(settings);
    return window ? std::move(*window) : nullptr;
}

} // namespace engine::testing
