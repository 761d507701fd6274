#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The languages a device can report. Unknown is a language the platform cannot name.
enum class Language {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The English name of a language ("ChineseSimplified"), for logs and tests.
std::string_view LanguageName(Language language);

// The language of a locale name such as "de_DE.UTF-8", "zh_TW", "pt-BR" or "sr@latin";
// Unknown for "C", "POSIX", an empty text or a code we do not know.
Language LanguageFromLocale(std::string_view locale);

// The device's system language.
class SystemLanguage {
public:
    virtual ~SystemLanguage() = default;
    virtual Language Get() const = 0;
};

// Reads the language from the environment, in the order the C library's message catalogues use:
// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG. The first variable that is set and not
// empty decides; a value of "C" or "POSIX" there means no language is named.
class EnvironmentSystemLanguage final : public SystemLanguage {
public:
    using Lookup = std::function<std::optional<std::string>(const char* name)>;
    // `lookup` reads a variable; the default reads the process environment.
    explicit EnvironmentSystemLanguage(Lookup lookup = {});
    Language Get() const override;

private:
    Lookup m_lookup;
};

// A fixed language, for tests and headless runs.
class FixedSystemLanguage final : public SystemLanguage {
public:
    explicit FixedSystemLanguage(Language language) : m_language(language) {}
    Language Get() const override { return m_language; }
    void Set(Language language) { m_language = language; }

private:
    Language m_language;
};

} // namespace engine
