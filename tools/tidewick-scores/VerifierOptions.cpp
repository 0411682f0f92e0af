/*
 * Converts verifier options to and from the command line the server gives each verifier process it
 * spawns. VerifierArguments writes the memory and output limits in MB and KB, and
 * ParseVerifierArguments turns them back into bytes, so these limits are rounded down to whole
 * units on the way through. Wall time and MostAttempts are not passed: the parser derives wall
 * time from the CPU seconds, and MostAttempts keeps its default.
 */
#include "tools/tidewick-scores/VerifierOptions.h"

#include <cstdlib>

std::vector<std::string> VerifierArguments(const TVerifierOptions& o, int parent) {
    // The parser is given what follows "verifier", as name and value pairs. A memory limit of
    // 1572864 bytes goes out as 1 and comes back as 1048576.
    std::vector<std::string> args = {"verifier",
                                     "--db",
                                     o.Database,
                                     "--game",
                                     o.Game,
                                     "--game-data",
                                     o.GameData,
                                     "--work-dir",
                                     o.WorkFolder,
                                     "--verify-seconds",
                                     std::to_string(o.Limits.CpuSeconds),
                                     "--verify-memory-mb",
                                     std::to_string(o.Limits.MemoryBytes >> 20),
                                     "--verify-output-kb",
                                     std::to_string(o.Limits.OutputBytes >> 10),
                                     "--parent",
                                     std::to_string(parent)};
    // The log option is added only when set, so an empty ErrorLog also stays empty on the
    // verifier's side.
    if (!o.ErrorLog.empty()) args.insert(args.end(), {"--error-log", o.ErrorLog});
    return args;
}

std::optional<TVerifierOptions> ParseVerifierArguments(const std::vector<std::string>& args, int& parent,
                                                       std::string& error) {
    TVerifierOptions o;
    parent = 0;
    // Pairs are read two at a time. A trailing name without a value is never looked at here and is
    // refused below by the odd-size check.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // A value counts as a number only when strtol consumed all of it and the result is not
        // negative; each option then applies its own range.
        const bool isNumber = !value.empty() && *end == '\0' && number >= 0;
        if (name == "--db") o.Database = value;
        else if (name == "--game") o.Game = value;
        else if (name == "--game-data") o.GameData = value;
        else if (name == "--work-dir") o.WorkFolder = value;
        else if (name == "--error-log") o.ErrorLog = value;
        else if (name == "--verify-seconds" && isNumber && number >= 1 && number <= 3600) {
            o.Limits.CpuSeconds = static_cast<int>(number);
            // Wall time follows CPU time: 10 s of CPU gives 25 s of wall clock.
            o.Limits.WallSeconds = 2 * o.Limits.CpuSeconds + 5;
        } else if (name == "--verify-memory-mb" && isNumber && number <= 65536) o.Limits.MemoryBytes = number << 20;
        else if (name == "--verify-output-kb" && isNumber && number >= 1 && number <= 1 << 20)
            o.Limits.OutputBytes = number << 10;
        else if (name == "--parent" && isNumber) parent = static_cast<int>(number);
        else {
            // An unknown name, or a numeric option whose value fails its check, stops the parse
            // and names the option in the error.
            error = "bad verifier argument " + name;
            return std::nullopt;
        }
    }
    // The required paths are checked after the loop, so options may come in any order; a repeated
    // option overwrites the earlier value.
    if (args.size() % 2 != 0 || o.Database.empty() || o.Game.empty() || o.GameData.empty() || o.WorkFolder.empty()) {
        error = "a verifier needs --db, --game, --game-data and --work-dir";
        return std::nullopt;
    }
    return o;
}
