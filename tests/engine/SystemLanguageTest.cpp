/*
 * Checks how a system language is derived from locale names and from environment variables. One
 * table feeds locale strings straight to LanguageFromLocale; the other gives
 * EnvironmentSystemLanguage a lookup function over a map, so the results do not depend on the
 * machine. Only one test touches the real process environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {
namespace {

struct LocaleCase {
    const char* locale;
    Language expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the locale in failure
// messages instead of raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << '"' << c.locale << '"'; }

class LanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocaleTest, ReadsTheLanguagePart)
{
    // Comparing names instead of enum values makes a failure show readable languages.
    EXPECT_EQ(LanguageName(LanguageFromLocale(GetParam().locale)), LanguageName(GetParam().expected));
}

// The language part ends at '_', '-' or '.', and its case does not matter. Chinese also needs the
// script or region: Hans, CN and SG give Simplified, Hant, TW and HK Traditional, and a bare "zh"
// stays plain Chinese. Names without a known language part, such as "C", "_DE" or "e", give
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageFromLocaleTest,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", Language::German}, LocaleCase{"en_US", Language::English},
                      LocaleCase{"fr", Language::French}, LocaleCase{"pt-BR", Language::Portuguese},
                      LocaleCase{"PT_pt", Language::Portuguese}, LocaleCase{"ro_RO.utf8", Language::Romanian},
                      LocaleCase{"sr_RS@latin", Language::SerboCroatian}, LocaleCase{"hr_HR", Language::SerboCroatian},
                      LocaleCase{"nb_NO", Language::Norwegian}, LocaleCase{"uk_UA.UTF-8", Language::Ukrainian},
                      LocaleCase{"zh", Language::Chinese}, LocaleCase{"zh_CN.UTF-8", Language::ChineseSimplified},
                      LocaleCase{"zh-Hans", Language::ChineseSimplified}, LocaleCase{"zh_SG", Language::ChineseSimplified},
                      LocaleCase{"zh_TW.Big5", Language::ChineseTraditional},
                      LocaleCase{"zh-Hant-HK", Language::ChineseTraditional},
                      LocaleCase{"zh_HK", Language::ChineseTraditional}, LocaleCase{"ja_JP.eucJP", Language::Japanese},
                      LocaleCase{"C", Language::Unknown}, LocaleCase{"C.UTF-8", Language::Unknown},
                      LocaleCase{"POSIX", Language::Unknown}, LocaleCase{"", Language::Unknown},
                      LocaleCase{"xx_YY", Language::Unknown}, LocaleCase{"_DE", Language::Unknown},
                      LocaleCase{".UTF-8", Language::Unknown}, LocaleCase{"e", Language::Unknown}));

using Environment = std::map<std::string, std::string>;

struct EnvironmentCase {
    const char* name;
    Environment environment;
    Language expected;
};
void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }


class EnvironmentSystemLanguageTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentSystemLanguageTest, TheFirstSetVariableDecides)
{
    const Environment env = GetParam().environment;
    // A missing variable gives nullopt and an empty one gives an empty string, so the class under
    // test has to treat the two alike by itself.
    const EnvironmentSystemLanguage language([env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(LanguageName(language.Get()), LanguageName(GetParam().expected));
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and empty values are passed over. The first
// usable variable settles it even if it names no language: LC_ALL=C gives Unknown despite a German
// LANG. Only the first entry of the LANGUAGE list counts, so ":ru" falls through to LANG and
// Russian is not chosen.
INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentSystemLanguageTest,
    ::testing::Values(
        EnvironmentCase{"Nothing", {}, Language::Unknown},
        EnvironmentCase{"LangOnly", {{"LANG", "it_IT.UTF-8"}}, Language::Italian},
        EnvironmentCase{"MessagesOverLang", {{"LANG", "it_IT"}, {"LC_MESSAGES", "nl_NL"}}, Language::Dutch},
        EnvironmentCase{"AllOverMessages", {{"LC_MESSAGES", "nl_NL"}, {"LC_ALL", "el_GR"}}, Language::Greek},
        EnvironmentCase{"LanguageListFirstEntry", {{"LANGUAGE", "ko:en"}, {"LC_ALL", "el_GR"}}, Language::Korean},
        EnvironmentCase{"EmptyIsUnset", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "tr_TR"}}, Language::Turkish},
        EnvironmentCase{"EmptyFirstListEntry", {{"LANGUAGE", ":ru"}, {"LANG", "tr_TR"}}, Language::Turkish},
        EnvironmentCase{"CNamesNoLanguage", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, Language::Unknown}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EnvironmentSystemLanguage, ReadsTheProcessEnvironment)
{
    ::setenv("LANGUAGE", "ja_JP", 1);
    // LANGUAGE comes first in the order, so other locale variables set on the machine cannot
    // change this answer.
    EXPECT_EQ(EnvironmentSystemLanguage().Get(), Language::Japanese);
    ::unsetenv("LANGUAGE");
}

TEST(LanguageName, NamesEveryLanguage)
{
    // The loop relies on the enum running without gaps from 0 to Vietnamese. A language added
    // after Vietnamese is checked only once this bound is moved.
    for (int i = 0; i <= static_cast<int>(Language::Vietnamese); ++i) {
        const auto language = static_cast<Language>(i);
        EXPECT_TRUE(language == Language::Unknown || LanguageName(language) != "Unknown") << i;
    }
    EXPECT_EQ(LanguageName(Language::ChineseTraditional), "ChineseTraditional");
}

} // namespace
} // namespace engine
