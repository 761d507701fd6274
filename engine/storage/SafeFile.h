#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Whole-file reads, and writes that never leave half a file. (Names from callers are checked
// with SafeChildPath.)
class SafeFile {
public:
    // Writes `bytes` to `path` through a temporary file in the same folder and a rename: the file
    // afterwards is the old one or the complete new one, and no temporary file remains.
    // Returns the number of bytes written.
    static Result<std::size_t> WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static Result<std::size_t> WriteAtomically(const std::filesystem::path& path, std::string_view text);

    // The whole file.
    static Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    static Result<std::string> ReadText(const std::filesystem::path& path);
};

} // namespace engine
