#pragma once

#include <chrono>

namespace engine {

// Frames run back to back without drawing (a headless page) share the page's one thread with
// the browser: once a slice of wall time has gone by since the browser last ran, the next
// FrameDone lets it run (timers, storage, the console) before the game goes on.
class BrowserTimeSlice {
public:
    explicit BrowserTimeSlice(std::chrono::milliseconds slice);

    void FrameDone();

private:
    double m_sliceMs;
    double m_startedMs;  // the page's clock (performance.now) when the slice began
};

} // namespace engine
