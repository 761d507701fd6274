#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The path of the file `name` inside `folder`, or nothing (after an error line) when the name
// could leave the folder or is no file name: empty, ".", containing "..", a path separator
// ('/' or '\') or a NUL.
std::optional<std::filesystem::path> SafeChildPath(const std::filesystem::path& folder, std::string_view name);

// Why `name` is refused, or nothing when it is a safe file name.
std::optional<std::string_view> UnsafeNameReason(std::string_view name);

// `text` with control characters (a NUL among them) written as \xNN, for log lines.
std::string PrintableName(std::string_view text);

} // namespace engine
