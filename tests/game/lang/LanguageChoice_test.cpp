/*
 * Tests the language choice functions without starting the game. DesktopLanguages reads the
 * environment through a lookup function, and MatchLanguage picks one of the shipped codes for a
 * list of wanted ones. ParseLanguageFile and FormatLanguageFile read and write the player's saved
 * choice.
 */
#include "game/lang/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(LanguageChoice, TheDesktopsLanguagesBestFirst) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<std::string> expected;
    };
    // Codes keep language and region but lose charset and modifier. LANGUAGE's colon list comes
    // before the single locale, which is taken from the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG. C, POSIX and names that are not codes give nothing.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"LANG alone", {{"LANG", "ru_RU.UTF-8"}}, {"ru_RU"}},
        {"modifier and charset dropped", {{"LANG", "de_DE.ISO-8859-1@euro"}}, {"de_DE"}},
        {"LC_ALL before LC_MESSAGES before LANG",
         {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         {"fr_FR"}},
        {"an empty LC_ALL does not count", {{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, {"pt_BR"}},
        {"LANGUAGE's list first, then the locale",
         {{"LANGUAGE", "pt_BR:fr"}, {"LANG", "de_DE.UTF-8"}},
         {"pt_BR", "fr", "de_DE"}},
        {"C and POSIX ask for nothing", {{"LANGUAGE", "C"}, {"LANG", "POSIX"}}, {}},
        {"empty entries in the list", {{"LANGUAGE", ":ru::"}}, {"ru"}},
        {"a name that is no language", {{"LANG", "../../etc"}}, {}},
    };
    for (const Case& c : cases) {
        // The lookup stands in for the environment, returning null for an unset name, so each case
        // sees only its own map.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DesktopLanguages(lookup), c.expected) << c.what;
    }
}

TEST(LanguageChoice, TheFirstWantedLanguageTheGameHas) {
    const std::vector<std::string> shipped = {"en", "de", "es", "fr", "pt_BR", "ru", "zh_CN"};
    struct Case {
        const char* what;
        std::vector<std::string> wanted;
        const char* expected;
    };
    // Matching tries the exact code, then the bare language, then another region of it, though
    // zh_TW finds no match. Wanted codes are tried in order, English stops the search, and when
    // nothing matches the answer is en.
    const Case cases[] = {
        {"the same code", {"pt_BR"}, "pt_BR"},
        {"the language without its region", {"ru_RU"}, "ru"},
        {"another region of the same language", {"pt_PT"}, "pt_BR"},
        {"Simplified Chinese for Singapore", {"zh_SG"}, "zh_CN"},
        {"no Simplified Chinese for Traditional readers", {"zh_TW"}, "en"},
        {"the first wanted one the game has", {"it_IT", "fr_CA", "de"}, "fr"},
        {"English ends the search", {"en_GB", "de"}, "en"},
        {"nothing known", {"ja_JP"}, "en"},
        {"nothing wanted", {}, "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchLanguage(c.wanted, shipped), c.expected) << c.what;
}

TEST(LanguageChoice, LanguageFileKeepsThePlayersChoiceOrNone) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // Only a language line with a code counts; other keys are passed over and a trailing carriage
    // return is dropped. auto, an empty value, a value that is not a code, or no such line leave
    // no saved choice.
    const Case cases[] = {
        {"language=ru\n", "ru"},
        {"language=pt_BR\r\n", "pt_BR"},
        {"language=auto\n", std::nullopt},
        {"", std::nullopt},
        {"colour=blue\nlanguage=de\n", "de"},
        {"language=\n", std::nullopt},
        {"language=../x\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLanguageFile(c.text), c.expected) << c.text;
    // Formatting and parsing again returns a code unchanged, and no choice stays no choice.
    EXPECT_EQ(ParseLanguageFile(FormatLanguageFile(std::string("zh_CN"))), "zh_CN");
    EXPECT_EQ(ParseLanguageFile(FormatLanguageFile(std::nullopt)), std::nullopt);
}

}  // namespace
