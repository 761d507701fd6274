/*
 * Loads a fontconfig configuration on each call, asks it for the closest match to a family
 * pattern, and returns that match's file. Failure at each step ends in nullopt.
 */
#include "engine/backend/font/FontLocator.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace engine {

std::optional<std::filesystem::path> LocateFont(const std::string& family)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return std::nullopt;
    // Declared first, so destroyed last, after the patterns.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configGuard(config, &FcConfigDestroy);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())), &FcPatternDestroy);
    if (!pattern)
        return std::nullopt;
    // Both substitutions must come before matching: they fill in what the pattern leaves open.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                       &FcPatternDestroy);
    if (!match)
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    // The string belongs to the match, so it is copied before that is freed.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace engine
