#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/Window.h"

namespace app {

// The window's place, size and fullscreen state, remembered between launches in a small JSON file
// of the data folder.
class WindowPlaceFile {
public:
    static constexpr const char* kFileName = "window.json";
    // Larger than any display: a size beyond this is a damaged file, not a window.
    static constexpr int kMaxSide = 16384;

    explicit WindowPlaceFile(std::filesystem::path file) : m_file(std::move(file)) {}

    // Nothing when there is no file yet, or (after a warning) when it cannot be read or makes
    // no sense; the window then opens at its default place.
    std::optional<engine::WindowPlacement> Load() const;
    // False, after a warning, when it cannot be written.
    bool Save(const engine::WindowPlacement& place) const;

private:
    std::filesystem::path m_file;
};

} // namespace app
