#pragma once

#include <optional>
#include <string>

namespace engine {

// The page's data folder lives in memory and is kept in the browser's IndexedDB; the page loads it
// before the game starts (web/pre.js). Starts writing what changed back to IndexedDB; a flush
// asked for while one is under way follows when it ends, so none is lost and none overlaps.
void FlushBrowserFiles();

// Why the page keeps the data folder in memory only, for this visit (the browser refuses storage,
// or another tab keeps the folder), or nothing when the browser keeps it. Known before main runs.
std::optional<std::string> BrowserFilesNotKept();

} // namespace engine
