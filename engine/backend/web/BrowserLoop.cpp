#include "engine/backend/web/BrowserLoop.h"

#include <string>

#include <emscripten.h>

namespace engine {
namespace {

// Suspends the program (asyncify) until the browser's next animation frame: none come while the
// page is hidden, so a hidden page costs nothing.
EM_JS(void, WaitForAnimationFrame, (), {
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

} // namespace

void RunBrowserLoop(std::function<void()> frame)
{
    while (true) {
        frame();
        WaitForAnimationFrame();
    }
}

void YieldToBrowser()
{
    emscripten_sleep(0);
}

void ReportEnd(int status)
{
    const std::string call = "if (Module.bladerowEnded) Module.bladerowEnded(" + std::to_string(status) + ");";
    emscripten_run_script(call.c_str());
}

} // namespace engine
