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

// Suspends the program until the browser has run the tasks waiting now. A posted message, not
// setTimeout(0): the browser holds back timers set from timers by 4 ms, which would be a tenth of
// a headless page's time.
EM_JS(void, WaitForBrowserTurn, (), {
    Asyncify.handleSleep(function(wakeUp) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function() { wakeUp(); };
        channel.port2.postMessage(0);
    });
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
    WaitForBrowserTurn();
}

void ReportEnd(int status)
{
    const std::string call = "if (Module.bladerowEnded) Module.bladerowEnded(" + std::to_string(status) + ");";
    emscripten_run_script(call.c_str());
}

} // namespace engine
