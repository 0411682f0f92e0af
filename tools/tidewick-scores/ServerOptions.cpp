/*
 * Turns the server's command-line words into a TServerOptions, filling in defaults for whatever is
 * not given. ParseServerOptions walks the words as option and value pairs and hands each pair to
 * SetOption, which checks the value and stores it. Numeric values go through SetNumber and Number,
 * which enforce an inclusive range. After the walk, paths left empty are filled in: the database
 * from the environment, the game beside this executable and the work folder from TMPDIR. These
 * paths are then made absolute. Any failure leaves a message in `error` and yields no options.
 */
#include "tools/tidewick-scores/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "tools/tidewick-scores/ClientAddress.h"
#include "tools/tidewick-scores/GameProgram.h"

namespace {

// Parses the whole text as a base-10 int in [low, high]. Empty text, a leading '+' or space,
// trailing characters such as "80x", or an out-of-range value all give nullopt.
std::optional<int> Number(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Sets `target` from `value` when it is a number in range; else the error.
template <typename T>
bool SetNumber(const std::string& name, const std::string& value, int low, int high, T& target, std::string& error) {
    const auto n = Number(value, low, high);
    if (!n) {
        error = name + " takes " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    target = static_cast<T>(*n);
    return true;
}

bool SetOption(TServerOptions& o, const std::string& name, const std::string& value, std::string& error) {
    if (name == "--bind") {
        o.Bind = value;
    } else if (name == "--port") {
        return SetNumber(name, value, 0, 65535, o.Port, error);
    } else if (name == "--db" || name == "--access-log" || name == "--error-log") {
        // The comma expression stores the message and returns false in one statement.
        if (value.empty()) return error = name + " takes a file name", false;
        (name == "--db" ? o.Database : name == "--access-log" ? o.AccessLog : o.ErrorLog) = value;
    } else if (name == "--key") {
        // Takes one byte only. Space, control characters, DEL and bytes above it are all rejected,
        // as is the separator '|'.
        if (value.size() != 1 || value[0] <= ' ' || value[0] >= 127 || value[0] == '|')
            return error = "--key takes one printable character other than |", false;
        o.Routes.Key = value[0];
    } else if (name == "--uploads-per-minute") {
        return SetNumber(name, value, 0, 1'000'000, o.Routes.UploadsPerMinute, error);
    } else if (name == "--version-checks-per-minute") {
        return SetNumber(name, value, 0, 1'000'000, o.Routes.VersionChecksPerMinute, error);
    } else if (name == "--trusted-proxy") {
        o.TrustedProxy = CanonicalAddress(value);
        if (o.TrustedProxy.empty()) return error = "--trusted-proxy takes a numeric IPv4 or IPv6 address", false;
    } else if (name == "--max-connections") {
        return SetNumber(name, value, 1, 100'000, o.Http.MaxConnections, error);
    } else if (name == "--connections-per-address") {
        return SetNumber(name, value, 0, 100'000, o.Http.ConnectionsPerClient, error);
    } else if (name == "--threads") {
        return SetNumber(name, value, 1, 64, o.Http.Threads, error);
    } else if (name == "--verifiers") {
        // The flag is set even when the value then fails its range check, though the parse fails
        // in that case anyway.
        o.VerifiersGiven = true;
        return SetNumber(name, value, 0, 64, o.Verifiers, error);
    } else if (name == "--game" || name == "--game-data" || name == "--work-dir") {
        if (value.empty()) return error = name + " takes a path", false;
        (name == "--game" ? o.Verify.Game : name == "--game-data" ? o.Verify.GameData : o.Verify.WorkFolder) = value;
        if (name == "--game") o.GameGiven = true;
    } else if (name == "--verify-seconds") {
        if (!SetNumber(name, value, 1, 3600, o.Verify.Limits.CpuSeconds, error)) return false;
        // The clock limit is set only here, as a function of the processor limit: 30 seconds of
        // processor time allows 65 seconds by the clock.
        o.Verify.Limits.WallSeconds = 2 * o.Verify.Limits.CpuSeconds + 5;
    } else if (name == "--verify-memory-mb") {
        int mb = 0;
        if (!SetNumber(name, value, 0, 65536, mb, error)) return false;
        // Converts megabytes to bytes with a 20-bit shift in long: 512 gives 536870912, and 0
        // stays 0.
        o.Verify.Limits.MemoryBytes = static_cast<long>(mb) << 20;
    } else if (name == "--verify-output-kb") {
        int kb = 0;
        if (!SetNumber(name, value, 1, 1 << 20, kb, error)) return false;
        o.Verify.Limits.OutputBytes = static_cast<long>(kb) << 10;
    } else if (name == "--max-run-kb") {
        int kb = 0;
        if (!SetNumber(name, value, 1, 1 << 20, kb, error)) return false;
        // Converts kilobytes to bytes: 4096 gives 4194304, which equals the default set before
        // parsing.
        o.Http.MaxBody = static_cast<size_t>(kb) << 10;
    } else {
        error = "unknown option " + name;
        return false;
    }
    return true;
}

}  // namespace

std::optional<TServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    TServerOptions o;
    // The default body limit of 4096 KiB is set before the loop, so a --max-run-kb value overrides
    // it.
    o.Http.MaxBody = size_t{4096} << 10;
#if defined(__SANITIZE_ADDRESS__)
    // A build with AddressSanitizer verifies with a game built the same way,
    // which reserves terabytes of address space: no memory limit fits it.
    o.Verify.Limits.MemoryBytes = 0;
#endif
    // Every option except --help takes exactly the next word as its value, even a word that starts
    // with "--". A later repeat of an option overwrites the earlier value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            o.Help = true;
            continue;
        }
        if (name.rfind("--", 0) != 0) {
            error = "unknown argument " + name;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // ++i consumes the value, so the loop resumes at the next option name.
        if (!SetOption(o, name, args[++i], error)) return std::nullopt;
    }
    // With --help the database stays empty, so no home folder is needed.
    if (o.Database.empty() && !o.Help) {
        o.Database = DefaultDatabasePath();
        if (o.Database.empty()) {
            error = "no --db given and no home folder to keep the scores in";
            return std::nullopt;
        }
    }
    // With --help the function returns before any path is looked up or made absolute.
    if (o.Help) return o;
    std::error_code ec;
    if (o.Verify.Game.empty())
        o.Verify.Game = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "tidewick").string();
    o.Verify.Game = std::filesystem::absolute(o.Verify.Game, ec).string();
    if (o.Verify.GameData.empty()) o.Verify.GameData = GameDataBeside(o.Verify.Game);
    if (o.Verify.WorkFolder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR is used only when it holds an absolute path.
        o.Verify.WorkFolder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    }
    o.Verify.WorkFolder = std::filesystem::absolute(o.Verify.WorkFolder, ec).string();
    // The database path is copied made absolute against the current directory. An empty ErrorLog
    // stays empty, which means standard error.
    o.Verify.Database = std::filesystem::absolute(o.Database, ec).string();
    o.Verify.ErrorLog = o.ErrorLog.empty() ? std::string() : std::filesystem::absolute(o.ErrorLog, ec).string();
    return o;
}

// Tries STATE_DIRECTORY, then XDG_STATE_HOME, then HOME. The lambda treats a variable as unset
// unless it holds an absolute path.
std::string DefaultDatabasePath() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
    };
    // find returns npos when there is no colon, so substr keeps the whole value. For example,
    // "/var/lib/a:/var/lib/b" gives "/var/lib/a/scores.db".
    if (const std::string state = set("STATE_DIRECTORY"); !state.empty()) {
        // systemd may list several folders, separated by ":"; the first is ours.
        return state.substr(0, state.find(':')) + "/scores.db";
    }
    if (const std::string xdg = set("XDG_STATE_HOME"); !xdg.empty()) return xdg + "/tidewick-scores/scores.db";
    if (const std::string home = set("HOME"); !home.empty()) return home + "/.local/state/tidewick-scores/scores.db";
    return {};
}
