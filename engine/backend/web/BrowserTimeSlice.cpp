/*
 * Counts wall time across frames and yields to the browser once a slice is used up.
 */
#include "engine/backend/web/BrowserTimeSlice.h"

#include <emscripten.h>

#include "engine/backend/web/BrowserLoop.h"

namespace engine {

BrowserTimeSlice::BrowserTimeSlice(std::chrono::milliseconds slice)
    : m_sliceMs(static_cast<double>(slice.count())),
      m_startedMs(emscripten_get_now())
{
}

void BrowserTimeSlice::FrameDone()
{
    if (emscripten_get_now() - m_startedMs < m_sliceMs)
        return;
    YieldToBrowser();
    // Read again, so the browser's turn isn't charged to the new slice.
    m_startedMs = emscripten_get_now();
}

} // namespace engine
