/*
 * Maps locale names to a Language and finds the device's language from environment variables.
 * EnvironmentSystemLanguage::Get asks its lookup for one variable after another and passes the
 * first entry of the first usable value to LanguageFromLocale. That function splits the name into
 * lowercase parts, looks up the first part in kCodes and, for Chinese alone, reads the later parts
 * to pick a script. The tables are constant and nothing is cached, so a changed variable shows at
 * the next Get.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Codes must be written in lowercase: they are compared exactly with parts that Lower has already
// folded, so an entry "DE" would never match.
struct CodeEntry {
    std::string_view code;
    Language language;
};

// ISO 639 codes, with the older and three-letter forms that locales still carry.
constexpr std::array kCodes{
    CodeEntry{"af", Language::Afrikaans},  CodeEntry{"ar", Language::Arabic},
    CodeEntry{"eu", Language::Basque},     CodeEntry{"be", Language::Belarusian},
    CodeEntry{"bg", Language::Bulgarian},  CodeEntry{"ca", Language::Catalan},
    CodeEntry{"zh", Language::Chinese},    CodeEntry{"cs", Language::Czech},
    CodeEntry{"da", Language::Danish},     CodeEntry{"nl", Language::Dutch},
    CodeEntry{"en", Language::English},    CodeEntry{"et", Language::Estonian},
    CodeEntry{"fo", Language::Faroese},    CodeEntry{"fi", Language::Finnish},
    CodeEntry{"fr", Language::French},     CodeEntry{"de", Language::German},
    CodeEntry{"el", Language::Greek},      CodeEntry{"he", Language::Hebrew},
    CodeEntry{"iw", Language::Hebrew},     CodeEntry{"hu", Language::Hungarian},
    CodeEntry{"is", Language::Icelandic},  CodeEntry{"id", Language::Indonesian},
    CodeEntry{"in", Language::Indonesian}, CodeEntry{"it", Language::Italian},
    CodeEntry{"ja", Language::Japanese},   CodeEntry{"ko", Language::Korean},
    CodeEntry{"lv", Language::Latvian},    CodeEntry{"lt", Language::Lithuanian},
    CodeEntry{"nb", Language::Norwegian},  CodeEntry{"nn", Language::Norwegian},
    CodeEntry{"no", Language::Norwegian},  CodeEntry{"pl", Language::Polish},
    CodeEntry{"pt", Language::Portuguese}, CodeEntry{"ro", Language::Romanian},
    CodeEntry{"ru", Language::Russian},    CodeEntry{"sr", Language::SerboCroatian},
    CodeEntry{"hr", Language::SerboCroatian}, CodeEntry{"bs", Language::SerboCroatian},
    CodeEntry{"sh", Language::SerboCroatian}, CodeEntry{"sk", Language::Slovak},
    CodeEntry{"sl", Language::Slovenian},  CodeEntry{"es", Language::Spanish},
    CodeEntry{"sv", Language::Swedish},    CodeEntry{"th", Language::Thai},
    CodeEntry{"tr", Language::Turkish},    CodeEntry{"uk", Language::Ukrainian},
    CodeEntry{"vi", Language::Vietnamese}, CodeEntry{"chi", Language::Chinese},
    CodeEntry{"zho", Language::Chinese},   CodeEntry{"eng", Language::English},
    CodeEntry{"deu", Language::German},    CodeEntry{"ger", Language::German},
    CodeEntry{"fra", Language::French},    CodeEntry{"fre", Language::French},
    CodeEntry{"jpn", Language::Japanese},  CodeEntry{"kor", Language::Korean},
    CodeEntry{"rus", Language::Russian},   CodeEntry{"spa", Language::Spanish},
};

// The size is spelled out, so a new Language needs both a row here and a higher count. A language
// without a row is reported as "Unknown" by LanguageName.
constexpr std::array<std::pair<Language, std::string_view>, 43> kNames{{
    {Language::Unknown, "Unknown"},       {Language::Afrikaans, "Afrikaans"},
    {Language::Arabic, "Arabic"},         {Language::Basque, "Basque"},
    {Language::Belarusian, "Belarusian"}, {Language::Bulgarian, "Bulgarian"},
    {Language::Catalan, "Catalan"},       {Language::Chinese, "Chinese"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Czech, "Czech"},           {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},           {Language::English, "English"},
    {Language::Estonian, "Estonian"},     {Language::Faroese, "Faroese"},
    {Language::Finnish, "Finnish"},       {Language::French, "French"},
    {Language::German, "German"},         {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"},         {Language::Hungarian, "Hungarian"},
    {Language::Icelandic, "Icelandic"},   {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"},       {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},         {Language::Latvian, "Latvian"},
    {Language::Lithuanian, "Lithuanian"}, {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"},         {Language::Portuguese, "Portuguese"},
    {Language::Romanian, "Romanian"},     {Language::Russian, "Russian"},
    {Language::SerboCroatian, "SerboCroatian"}, {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"},   {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"},       {Language::Thai, "Thai"},
    {Language::Turkish, "Turkish"},       {Language::Ukrainian, "Ukrainian"},
    {Language::Vietnamese, "Vietnamese"},
}};

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a byte above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The parts of a locale name between "_" or "-", up to its codeset (".") or modifier ("@").
std::vector<std::string> LocaleParts(std::string_view locale)
{
    // "de_DE.UTF-8" becomes "de_DE" and "sr@latin" becomes "sr". With neither mark present the
    // search gives npos, and substr then keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!locale.empty()) {
        const std::size_t cut = locale.find_first_of("_-");
        parts.push_back(Lower(locale.substr(0, cut)));
        // "zh_Hant-TW" yields "zh", "hant", "tw". A leading separator yields an empty first part,
        // which matches no code, while a trailing one adds no part because the loop ends on the
        // empty rest.
        locale = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
    }
    return parts;
}

// Chinese with a region or script tells which writing a device uses.
Language ChineseVariant(const std::vector<std::string>& parts)
{
    // Part 0 is the language code itself, so the scan starts at 1. The first recognised part
    // decides: "zh_Hant_CN" is traditional, because "hant" comes before "cn". A plain "zh" or an
    // unlisted region stays Chinese.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "cn" || p == "sg" || p == "hans")
            return Language::ChineseSimplified;
        if (p == "tw" || p == "hk" || p == "mo" || p == "hant")
            return Language::ChineseTraditional;
    }
    return Language::Chinese;
}

std::optional<std::string> ReadEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    // Copied, because later changes to the environment may overwrite the text getenv points to. A
    // variable that is set but empty gives an empty string rather than nullopt.
    return std::string(value);
}

} // namespace

std::string_view LanguageName(Language language)
{
    for (const auto& [value, name] : kNames)
        if (value == language)
            return name;
    return "Unknown";
}

Language LanguageFromLocale(std::string_view locale)
{
    const std::vector<std::string> parts = LocaleParts(locale);
    // No parts are left for an empty name or for one that starts with its codeset or modifier,
    // such as ".UTF-8"; parts[0] below relies on this check.
    if (parts.empty())
        return Language::Unknown;
    for (const CodeEntry& entry : kCodes)
        if (entry.code == parts[0])
            return entry.language == Language::Chinese ? ChineseVariant(parts) : entry.language;
    // "C" and "POSIX" end up here as "c" and "posix", which kCodes does not list.
    return Language::Unknown;
}

// An empty std::function tests as false and is replaced by ReadEnvironment; calling it in Get
// would otherwise throw std::bad_function_call.
EnvironmentSystemLanguage::EnvironmentSystemLanguage(Lookup lookup)
    : m_lookup(lookup ? std::move(lookup) : Lookup(&ReadEnvironment))
{
}

Language EnvironmentSystemLanguage::Get() const
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The string must stay alive for the rest of the loop body, since the view of its first
        // entry points into it.
        const std::optional<std::string> value = m_lookup(name);
        if (!value)
            continue;
        // LANGUAGE is a list of preferences separated by ":"; the first one counts.
        const std::string_view first = std::string_view(*value).substr(0, value->find(':'));
        if (first.empty())
            continue;
        // The search ends here even if the result is Unknown: with LANGUAGE set to "C" and LANG to
        // "de_DE", the answer is Unknown, not German.
        return LanguageFromLocale(first);
    }
    return Language::Unknown;
}

} // namespace engine
