/*
 * Checks a file name as plain text before joining it to a folder. SafeChildPath asks
 * UnsafeNameReason and logs a refused name through PrintableName, so a newline in it appears as
 * \x0a. The disk is not consulted, so the returned path may name a file that does not exist.
 */
#include "engine/storage/SafeChildPath.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string PrintableName(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be taken for a
        // control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += fmt::format("\\x{0:02x}", static_cast<unsigned>(byte));
        else
            out += c;
    }
    return out;
}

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
        Log::Error("Refused the file name \"{0}\": {1}", PrintableName(name), *reason);
        return std::nullopt;
    }
    return folder / std::filesystem::path(std::string(name));
}

} // namespace engine
