#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which language the game speaks: the player's choice on the options page,
// else the desktop's, else English. Pure: the caller reads the environment
// and knows which languages the game folder holds.

// The code of the language every other one falls back to.
inline constexpr const char* kEnglish = "en";

// The languages the desktop asks for, best first: the list in LANGUAGE
// ("ru:de"), then the first of LC_ALL, LC_MESSAGES and LANG that is set, each
// reduced to language and region ("pt_BR.UTF-8@euro" -> "pt_BR"). "C" and
// "POSIX" ask for nothing in particular.
using TEnvironmentLookup = std::function<const char*(const char* name)>;
std::vector<std::string> DesktopLanguages(const TEnvironmentLookup& getenv);

// The first wanted language the game has: the same code, else the same
// language in another region ("pt_PT" takes "pt_BR", "de_AT" takes "de"),
// except across Chinese scripts (Traditional readers do not get Simplified).
// English ("en", "en_GB") ends the search. kEnglish when nothing matches.
std::string MatchLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

// Language.cfg beside Config.cfg:
//   language=ru
// "language=auto", a missing file or a line that says nothing usable: follow the desktop.
inline constexpr const char* kLanguageFileName = "Language.cfg";
std::optional<std::string> ParseLanguageFile(std::string_view text);
std::string FormatLanguageFile(const std::optional<std::string>& chosen);
