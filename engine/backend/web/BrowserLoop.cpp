#include "engine/backend/web/BrowserLoop.h"

#include <memory>
#include <string>

#include <emscripten.h>

namespace engine {
namespace {

// Frames nothing draws run back to back for this long, then the browser has its turn (timers,
// storage, the console): tasks longer than 50 ms are the ones a browser counts as holding up
// its page.
constexpr double kSliceMs = 40;
// Turns a second of the timer that brings a script's first turn: as soon as may be.
constexpr int kFirstTurnRate = 1000;
// A shown script's frames come about as often as a 60 Hz display's, by the browser's timer: the
// program has no sleep of its own here (one in a page is a busy wait).
constexpr int kShownFrameMs = 16;

struct Loop {
    Task<> program;
    BrowserPace pace;
};

bool ResumeFor(Loop& loop)
{
    if (loop.pace != BrowserPace::TimeSlices)
        return loop.program.Resume();
    const double started = emscripten_get_now();
    while (loop.program.Resume())
        if (emscripten_get_now() - started >= kSliceMs)
            return true;
    return false;
}

void Turn(void* arg)
{
    if (ResumeFor(*static_cast<Loop*>(arg)))
        return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<Loop> ended(static_cast<Loop*>(arg));
    ended->program.TakeResult();  // what escaped it fails the page, as it would the program
}

} // namespace

void RunInBrowser(Task<> program, BrowserPace pace)
{
    auto loop = std::make_unique<Loop>(Loop{std::move(program), pace});
    const bool display = pace == BrowserPace::AnimationFrames;
    // The browser owns the loop from here; Turn takes it back when the program ends. The first
    // turn is asked for at once, by an animation frame or else by a timer: a script may play in a
    // hidden tab, which gets no animation frames.
    emscripten_set_main_loop_arg(&Turn, loop.release(), display ? 0 : kFirstTurnRate, false);
    // The next turns of frames that nothing draws come by posted messages rather than timers,
    // which the browser holds back 4 ms once they are set from timers.
    if (pace == BrowserPace::TimeSlices)
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    else if (pace == BrowserPace::TimedFrames)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kShownFrameMs);
}

void ReportEnd(int status)
{
    const std::string call = "if (Module.bladerowEnded) Module.bladerowEnded(" + std::to_string(status) + ");";
    emscripten_run_script(call.c_str());
}

} // namespace engine
