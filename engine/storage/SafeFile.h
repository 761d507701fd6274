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

// File helpers for names that come from callers and for writes that must not leave half a file.
class SafeFile {
public:
    // Why `name` cannot name a file directly inside a folder (empty, a path separator, "..", a
    // NUL, or "."), or nothing when it can.
    static std::optional<std::string> CheckFileName(std::string_view name);

    // `text` with control characters (a NUL among them) written as \xNN, for log lines.
    static std::string Printable(std::string_view text);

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
