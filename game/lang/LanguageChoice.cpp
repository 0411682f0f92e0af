/*
 * Decides which language code to use from locale strings. It reduces environment values to codes,
 * matches a best-first wish list against the codes the game has, and reads and writes the single
 * "language=" line of the settings file.
 */
#include "game/lang/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace {

// "pt_BR.UTF-8@euro" -> "pt_BR"; empty for "C", "POSIX" and names that are not a language.
std::string LanguageOfLocale(std::string_view locale) {
    // With neither '.' nor '@' present, npos keeps the whole string: "pt_BR.UTF-8@euro" becomes
    // "pt_BR".
    const size_t end = locale.find_first_of(".@");
    locale = locale.substr(0, end);
    // Empty and one-letter names carry no language.
    if (locale == "C" || locale == "POSIX" || locale.size() < 2) return {};
    for (char c : locale)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    std::string code(locale);
    // "pt-BR" becomes "pt_BR", so both spellings compare equal.
    std::replace(code.begin(), code.end(), '-', '_');
    return code;
}

// "pt_BR" gives "pt"; a code without '_' is returned whole.
std::string LanguagePart(const std::string& code) { return code.substr(0, code.find('_')); }

bool TraditionalChinese(const std::string& code) {
    return code == "zh_TW" || code == "zh_HK" || code == "zh_MO" || code.find("Hant") != std::string::npos;
}

std::optional<std::string> Match(const std::string& wanted, const std::vector<std::string>& available) {
    auto has = [&available](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    // An exact code wins first.
    if (has(wanted)) return wanted;
    const std::string language = LanguagePart(wanted);
    // Any English variant stops at built-in English, even when "en" is not among the available
    // codes.
    if (language == kEnglish) return std::string(kEnglish);
    // A Traditional Chinese wish without an exact match yields nothing here, so the search moves
    // on to the next wanted code.
    if (language == "zh" && TraditionalChinese(wanted)) return std::nullopt;
    if (has(language)) return language;
    // Other regions are tried in the order of `available`, skipping Traditional ones: "pt_PT"
    // against {"en", "pt_BR"} returns "pt_BR".
    for (const std::string& code : available) {
        if (LanguagePart(code) == language && !TraditionalChinese(code)) return code;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> DesktopLanguages(const TEnvironmentLookup& getenv) {
    std::vector<std::string> wanted;
    auto add = [&wanted](std::string_view locale) {
        const std::string code = LanguageOfLocale(locale);
        // A repeated code keeps its first, higher place.
        if (!code.empty() && std::find(wanted.begin(), wanted.end(), code) == wanted.end()) wanted.push_back(code);
    };
    if (const char* list = getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            // Empty pieces, as in "ru::de", reduce to "" and are dropped by add.
            add(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    // Only the first of these that is set and non-empty counts; the later ones are not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            add(value);
            break;
        }
    }
    return wanted;
}

std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
    // Earlier wishes win, even over a better match further down the list.
    for (const std::string& code : wanted) {
        if (const auto found = Match(code, available)) return *found;
    }
    return kEnglish;
}

std::optional<std::string> ParseLanguageFile(std::string_view text) {
    std::optional<std::string> chosen;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A trailing CR is stripped so files with CRLF line ends still match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        constexpr std::string_view key = "language=";
        if (line.substr(0, key.size()) == key) {
            const std::string value(line.substr(key.size()));
            // "auto" clears the choice, and any other value is reduced as a locale. A later
            // "language=" line overrides an earlier one.
            chosen = value == "auto" ? std::nullopt : std::optional(LanguageOfLocale(value));
            // A value that reduces to nothing, such as "C", counts as no choice.
            if (chosen && chosen->empty()) chosen.reset();
        }
        start = end + 1;
    }
    return chosen;
}

std::string FormatLanguageFile(const std::optional<std::string>& chosen) {
    // No choice is written as "auto", which ParseLanguageFile reads back as no choice.
    return std::string("language=") + (chosen ? *chosen : "auto") + "\n";
}
