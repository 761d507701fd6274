#pragma once

#include "engine/routine/Task.h"

namespace engine {

// How the browser's loop resumes a page's program.
enum class BrowserPace {
    AnimationFrames,  // once at each animation frame, shown: play (a hidden page gets none)
    TimedFrames,      // once at each turn of a 60 Hz timer, shown: a script's frames
    TimeSlices,       // for a slice of wall time at each turn: frames that nothing draws
};

// Plays `program` from the browser's own loop and returns at once: nothing may block a page, so
// its program hands back (a frame at a time) and the browser resumes it at `pace` for as long as
// it runs. The loop owns it and ends with it.
void RunInBrowser(Task<> program, BrowserPace pace);

// Tells the page the program's exit status (Module.bladerowEnded, web/pre.js).
void ReportEnd(int status);

} // namespace engine
