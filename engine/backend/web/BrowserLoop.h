#pragma once

#include <functional>

namespace engine {

// The page's frame loop: `frame` runs at each of the browser's animation frames, for as long as
// the page lives, and the browser has its thread between them. Never returns.
[[noreturn]] void RunBrowserLoop(std::function<void()> frame);

// Lets the browser run (draw the canvas, take input, run timers) and carries on after it: a
// script's frames run in a loop of their own and must not hold the page.
void YieldToBrowser();

// Tells the page the program's exit status (Module.bladerowEnded, web/pre.js): main's caller in
// the page has long returned once a script's frames have yielded.
void ReportEnd(int status);

} // namespace engine
