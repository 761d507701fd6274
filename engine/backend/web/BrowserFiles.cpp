#include "engine/backend/web/BrowserFiles.h"

#include <emscripten.h>

namespace engine {

void FlushBrowserFiles()
{
    // bladerowFlush (web/pre.js) knows whether the folder is kept at all (private mode keeps it
    // in memory only) and coalesces flushes.
    EM_ASM({ if (Module.bladerowFlush) Module.bladerowFlush(); });
}

} // namespace engine
