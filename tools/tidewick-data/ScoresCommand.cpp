// tidewick-data scores upload|table: the game's own online-score code from the
// command line.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/online/ScoreRecord.h"
#include "game/online/ScoreUpload.h"
#include "game/online/ServerSettings.h"
#include "platform/Cp1251.h"
#include "tools/tidewick-data/Command.h"
#include "tools/tidewick-data/Json.h"

namespace {

constexpr const char* kUsage =
    "tidewick-data scores upload --name NAME --score N [--extra TEXT] [--run FILE] [--server-ini FILE] | "
    "scores table [--server-ini FILE]";
// Larger runs than a server takes by default are refused here already.
constexpr std::uintmax_t kMostRunBytes = 4u << 20;
constexpr const char* kDefaultServerIni = "Data/server.ini";

struct UploadArgs {
    std::string name;  // Windows-1251
    std::optional<int> score;
    std::string extra;  // Windows-1251
    std::string serverIni = kDefaultServerIni;
    std::string runFile;  // the run that made the score, sent after the upload
};

// UTF-8 to Windows-1251; nothing when a character has no place in the code page.
std::optional<std::string> ToCp1251(const std::string& utf8) {
    const std::string text = platform::Utf8ToCp1251(utf8, 0);
    if (platform::Cp1251ToUtf8(text) != utf8) return std::nullopt;
    return text;
}

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads "--option value" pairs; false on anything unknown or malformed.
bool ParseUploadArgs(const std::vector<std::string>& args, UploadArgs& out) {
    bool haveName = false;
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return false;
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        if (option == "--name" || option == "--extra") {
            const std::optional<std::string> text = ToCp1251(value);
            if (!text) return false;
            (option == "--name" ? out.name : out.extra) = *text;
            haveName = haveName || option == "--name";
        } else if (option == "--score") {
            out.score = Integer(value);
            if (!out.score) return false;
        } else if (option == "--server-ini") {
            out.serverIni = value;
        } else if (option == "--run") {
            if (value.empty() || !out.runFile.empty()) return false;
            out.runFile = value;
        } else {
            return false;
        }
    }
    return haveName && out.score.has_value();
}

std::string OutcomeJson(const TUploadOutcome& o) {
    std::string out = "{\"version_reply\":" + JsonCp1251String(o.VersionReply);
    out += ",\"server_value\":" + JsonCp1251String(o.ServerValue);
    out += ",\"record\":" + JsonCp1251String(o.Record);
    out += ",\"encoded\":" + JsonCp1251String(o.Encoded);
    out += ",\"sent\":" + std::string(JsonBool(o.Sent));
    out += ",\"message\":" + (o.Message.empty() ? std::string("null") : JsonCp1251String(o.Message));
    return out + "}";
}

// The same with what became of the run.
std::string OutcomeWithRunJson(const TUploadOutcome& o) {
    std::string out = OutcomeJson(o);
    out.pop_back();
    out += ",\"run_sent\":" + std::string(JsonBool(o.RunSent));
    out += ",\"run_reply\":" + (o.RunSent ? JsonCp1251String(o.RunReply) : std::string("null"));
    return out + "}";
}

// The run's text; none when the file cannot be read or is too large for a server.
std::optional<std::string> ReadRun(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMostRunBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

int RunUpload(const std::vector<std::string>& args) {
    UploadArgs a;
    if (!ParseUploadArgs(args, a)) return UsageError(kUsage);
    std::string run;
    if (!a.runFile.empty()) {
        const std::optional<std::string> text = ReadRun(a.runFile);
        if (!text) {
            std::fprintf(stderr, "tidewick-data: cannot read the run %s (or it is larger than 4 MB)\n",
                         a.runFile.c_str());
            return 1;
        }
        run = *text;
    }
    const TUploadOutcome outcome = RunScoreUpload(ReadServerSettings(a.serverIni), {a.name, *a.score, a.extra, run},
                                                  GetWithGameTimeouts, PostRunWithGameTimeouts);
    if (a.runFile.empty()) {
        std::printf("%s\n", OutcomeJson(outcome).c_str());
        return outcome.Sent ? 0 : 1;
    }
    std::printf("%s\n", OutcomeWithRunJson(outcome).c_str());
    return outcome.Sent && outcome.RunSent ? 0 : 1;
}

int RunTable(const std::vector<std::string>& args) {
    std::string serverIni = kDefaultServerIni;
    if (args.size() == 3 && args[1] == "--server-ini") serverIni = args[2];
    else if (args.size() != 1) return UsageError(kUsage);
    const std::optional<TServerSettings> settings = ReadServerSettings(serverIni);
    if (!settings) {
        std::fprintf(stderr, "tidewick-data: no usable score server in %s\n", serverIni.c_str());
        return 1;
    }
    std::printf("%s\n", TableAddress(settings->Address).c_str());
    return 0;
}

int RunScores(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError(kUsage);
    if (args[0] == "upload") return RunUpload(args);
    if (args[0] == "table") return RunTable(args);
    return UsageError(kUsage);
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "scores", kUsage,
    "upload: the game's upload after \"yes\" on the score panel: the version check, then the\n"
    "encoded score record. NAME and TEXT are UTF-8 and go out as Windows-1251. Prints one JSON\n"
    "object {version_reply, server_value, record, encoded, sent, message}; exits 0 when the\n"
    "upload went out, 1 when it did not (message is what the game would show), 2 on bad arguments.\n"
    "table: prints the address of the world table.\n"
    "--server-ini defaults to Data/server.ini in the working folder.",
    RunScores});

}  // namespace
