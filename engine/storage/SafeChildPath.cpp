#include "engine/storage/SafeChildPath.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The name with control characters shown as escapes, so the error line stays one readable line.
std::string Printable(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format("\\x{0:02x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        else
            out += c;
    }
    return out;
}

} // namespace

std::optional<std::string_view> UnsafeNameReason(std::string_view name)
{
    if (name.empty())
        return "the name is empty";
    if (name == ".")
        return "the name is the folder itself";
    if (name.find('\0') != std::string_view::npos)
        return "the name contains a NUL";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name contains a path separator";
    if (name.find("..") != std::string_view::npos)
        return "the name contains \"..\"";
    return std::nullopt;
}

std::optional<std::filesystem::path> SafeChildPath(const std::filesystem::path& folder, std::string_view name)
{
    if (const auto reason = UnsafeNameReason(name)) {
        Log::Error("Refused the file name \"{0}\": {1}", Printable(name), *reason);
        return std::nullopt;
    }
    return folder / std::filesystem::path(std::string(name));
}

} // namespace engine
