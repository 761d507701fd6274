#include "engine/backend/web/BrowserFiles.h"

#include <emscripten.h>

#include <string>

namespace engine {

void FlushBrowserFiles()
{
    // bladerowFlush (web/pre.js) knows whether the folder is kept at all (private mode keeps it
    // in memory only) and coalesces flushes.
    EM_ASM({ if (Module.bladerowFlush) Module.bladerowFlush(); });
}

std::optional<std::string> BrowserFilesNotKept()
{
    // Module.bladerowNotKept (web/pre.js) is set while the page loads the folder, or never.
    std::string why = emscripten_run_script_string("Module.bladerowNotKept || ''");
    if (why.empty())
        return std::nullopt;
    return "the page keeps progress in memory only: " + why;
}

} // namespace engine
