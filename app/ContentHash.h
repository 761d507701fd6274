#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

// Fingerprints of the content a game plays with, one per top-level folder of the resources
// (Prefab, ui, refdata, ...), so a recording can say which part of the content differs. Each is
// a 64-bit FNV-1a hash, in hexadecimal, of the relative paths and bytes of the files the game
// would load: a file in an earlier root (the overlay) hides the same path in later ones.
class ContentHash {
public:
    using Fingerprints = std::map<std::string, std::string>;

    static Fingerprints Of(const std::vector<std::filesystem::path>& roots);
    // The folder names whose fingerprints differ, or that only one side has.
    static std::vector<std::string> Differences(const Fingerprints& a, const Fingerprints& b);
};

} // namespace app
