/*
 * Picks the root folder by a fixed precedence and makes it on disk. The chosen folder wins, then
 * the XDG variable, then the home folder, and last the working directory. Resolve creates nothing,
 * so Create has to succeed before anything is written under the root.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The XDG rules ignore a relative XDG_DATA_HOME: it would depend on where the game was started.
std::optional<std::filesystem::path> AbsoluteOrNothing(const char* value)
{
    if (!value || !*value)
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

} // namespace

DataFolder DataFolder::Resolve(const std::optional<std::filesystem::path>& chosen)
{
    return Resolve(chosen, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DataFolder DataFolder::Resolve(const std::optional<std::filesystem::path>& chosen, const char* xdgDataHome,
                               const char* home)
{
    if (chosen && !chosen->empty())
        return DataFolder(*chosen);
    if (const auto xdg = AbsoluteOrNothing(xdgDataHome))
        return DataFolder(*xdg / kAppName);
    if (home && *home)
        return DataFolder(std::filesystem::path(home) / ".local" / "share" / kAppName);
    // If the working directory cannot be read, current_path returns an empty path instead of
    // throwing, and the folder becomes the relative bladerow-data.
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; the data folder is {0}", (here / "bladerow-data").string());
    return DataFolder(here / "bladerow-data");
}

bool DataFolder::Create() const
{
    for (const auto& folder : {m_root, LocalFiles()}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The folder's presence decides, not ec: a folder that already exists is a success. The
        // first failure ends the loop, so the subfolder is not tried without its root.
        if (!std::filesystem::is_directory(folder)) {
            Log::Error("Cannot make the data folder {0}: {1}", folder.string(),
                       ec ? ec.message() : std::string("something else is in the way"));
            return false;
        }
    }
    return true;
}

} // namespace engine
