#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file of the installed font that best matches a family name (fontconfig), or nothing.
std::optional<std::filesystem::path> LocateFont(const std::string& family);
// The files of those families that are installed, in the order given.
template <class Families>
std::vector<std::filesystem::path> LocateFonts(const Families& families)
{
    std::vector<std::filesystem::path> files;
    for (const auto& family : families)
        if (auto file = LocateFont(std::string(family)))
            files.push_back(std::move(*file));
    return files;
}

} // namespace engine
