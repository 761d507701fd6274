#include "engine/backend/font/FontLocator.h"

#include <system_error>

namespace engine {
namespace {

// Where the page's data package puts the fonts it carries.
constexpr const char* kPackedFonts = "/fonts";

} // namespace

// Without fontconfig a pattern "Family[:style]" names its file the way Debian's fonts do:
// "DejaVu Sans:bold" is DejaVuSans-Bold.ttf.
std::optional<std::filesystem::path> LocateFont(const std::string& family)
{
    const std::size_t colon = family.find(':');
    std::string name;
    for (const char c : family.substr(0, colon))
        if (c != ' ')
            name += c;
    const std::string style = colon == std::string::npos ? "" : family.substr(colon + 1);
    if (style == "bold")
        name += "-Bold";
    else if (!style.empty())
        return std::nullopt;
    const std::filesystem::path file = std::filesystem::path(kPackedFonts) / (name + ".ttf");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return file;
}

} // namespace engine
