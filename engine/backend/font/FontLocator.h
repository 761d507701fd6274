#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file of the installed font that best matches a family name (fontconfig), or nothing.
std::optional<std::filesystem::path> LocateFont(const std::string& family);

} // namespace engine
