// tidewick-data scores upload|table: the game's own online-score code from the
// command line.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/online/ScoreIdentity.h"
#include "game/online/ScoreRecord.h"
#include "game/online/ScoreUpload.h"
#include "game/online/ServerSettings.h"
#include "platform/Cp1251.h"
#include "tools/tidewick-data/Command.h"
#include "tools/tidewick-data/Json.h"

namespace {

constexpr const char* kUsage =
    "tidewick-data scores upload --name NAME --score N [--extra TEXT] [--run FILE] [--id ID] [--server-ini FILE] | "
    "scores table [--server-ini FILE]";
// Larger runs than a server takes by default are refused here already.
constexpr std::uintmax_t kMostRunBytes = 4u << 20;
constexpr const char* kDefaultServerIni = "Data/server.ini";

struct UploadArgs {
    std::string name;  // Windows-1251
    // Optional, so parsing can tell a missing --score from a score of 0.
    std::optional<int> score;
    std::string extra;  // Windows-1251
    std::string serverIni = kDefaultServerIni;
    std::string runFile;  // the run that made the score, sent after the upload
    std::string identity;  // the score's identity: the same one sent again is stored once
};

// UTF-8 to Windows-1251; nothing when a character has no place in the code page.
std::optional<std::string> ToCp1251(const std::string& utf8) {
    // Converts, then converts back and compares. A character with no Windows-1251 place does not
    // survive the round trip, so the caller gets nothing rather than an altered name.
    const std::string text = platform::Utf8ToCp1251(utf8, 0);
    if (platform::Cp1251ToUtf8(text) != utf8) return std::nullopt;
    return text;
}

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    // Accepts only the whole text as a base-10 int. "12x", "", " 5", "+5" and values outside int
    // range all give nothing, while "-5" parses and is refused later.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads "--option value" pairs; false on anything unknown or malformed.
bool ParseUploadArgs(const std::vector<std::string>& args, UploadArgs& out) {
    bool haveName = false;
    // Starts at 1 because args[0] is the word "upload". Options are read as pairs, so
    // ["upload","--name","Ann","--score","5"] reads i=1 and i=3, and a last option with no value
    // fails.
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
        } else if (option == "--id") {
            // A malformed --id fails the whole parse, giving a usage error rather than a fresh
            // identity.
            if (!IsScoreIdentity(value)) return false;
            out.identity = value;
        } else if (option == "--run") {
            if (value.empty() || !out.runFile.empty()) return false;
            out.runFile = value;
        } else {
            return false;
        }
    }
    // Only --name and --score are required. --extra, --run, --id and --server-ini keep their
    // defaults when absent.
    return haveName && out.score.has_value();
}

const char* ResultName(TUploadResult result) {
    switch (result) {
    case TUploadResult::NotSetUp: return "not_set_up";
    case TUploadResult::NoConnection: return "no_connection";
    case TUploadResult::ServerTrouble: return "server_trouble";
    case TUploadResult::Refused: return "refused";
    case TUploadResult::Stored: return "stored";
    }
    // Reached only for a value outside the listed enumerators, which then prints as an empty
    // result name.
    return "";
}

std::string OutcomeJson(const TUploadOutcome& o, const std::string& serverIni) {
    std::string out = "{\"version_reply\":" + JsonCp1251String(o.VersionReply);
    out += ",\"server_value\":" + JsonCp1251String(o.ServerValue);
    out += ",\"record\":" + JsonCp1251String(o.Record);
    out += ",\"encoded\":" + JsonCp1251String(o.Encoded);
    out += ",\"sent\":" + std::string(JsonBool(o.Sent));
    out += ",\"result\":\"" + std::string(ResultName(o.Result)) + "\"";
    out += ",\"stored\":" + std::string(JsonBool(o.Result == TUploadResult::Stored));
    // Only a present place prints as a number; otherwise null.
    out += ",\"place\":" + (o.Place ? std::to_string(*o.Place) : std::string("null"));
    out += ",\"refusal\":" + (o.Refusal.empty() ? std::string("null") : JsonCp1251String(o.Refusal));
    // The message text is passed through unchanged, so "message" is the English form of what the
    // game would show.
    const auto english = [](std::string_view text) { return std::string(text); };
    out += ",\"message\":" + JsonUtf8String(OutcomeText(o, english, serverIni));
    return out + "}";
}

// The same with what became of the run.
std::string OutcomeWithRunJson(const TUploadOutcome& o, const std::string& serverIni) {
    std::string out = OutcomeJson(o, serverIni);
    // Removes the closing brace OutcomeJson always ends with, so the run fields join the same
    // object.
    out.pop_back();
    out += ",\"run_sent\":" + std::string(JsonBool(o.RunSent));
    // run_reply is null whenever the run was not sent, whatever RunReply holds.
    out += ",\"run_reply\":" + (o.RunSent ? JsonCp1251String(o.RunReply) : std::string("null"));
    return out + "}";
}

// The run's text; none when the file cannot be read or is too large for a server.
std::optional<std::string> ReadRun(const std::string& file) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable path from throwing; is_regular_file is
    // then false. The limit is 4u << 20 = 4,194,304 bytes, and a file of exactly that size passes.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMostRunBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end sets eof and fail, which are expected. Only bad() marks a real read error.
    if (in.bad()) return std::nullopt;
    return text;
}

int RunUpload(const std::vector<std::string>& args) {
    UploadArgs a;
    if (!ParseUploadArgs(args, a)) return UsageError(kUsage);
    // Checked after parsing and before any settings or network work, so a negative score exits 2
    // with nothing sent.
    if (*a.score < 0) {
        std::fprintf(stderr, "tidewick-data: a score cannot be negative (%d); nothing was sent\n", *a.score);
        return 2;
    }
    // A fresh identity is made only when --id was not given. Passing the same --id again lets the
    // server store the score once.
    if (a.identity.empty()) a.identity = NewScoreIdentity();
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
    // The settings are passed whether or not they could be read.
    const TUploadOutcome outcome =
        RunScoreUpload(ReadServerSettings(a.serverIni), {a.name, *a.score, a.extra, run, a.identity},
                       GetWithGameTimeouts, PostRunWithGameTimeouts);
    const bool stored = outcome.Result == TUploadResult::Stored;
    if (a.runFile.empty()) {
        std::printf("%s\n", OutcomeJson(outcome, a.serverIni).c_str());
        // Without a run, exit 0 means only that the score was stored.
        return stored ? 0 : 1;
    }
    std::printf("%s\n", OutcomeWithRunJson(outcome, a.serverIni).c_str());
    // With a run, success also needs the run to have been sent.
    return stored && outcome.RunSent ? 0 : 1;
}

int RunTable(const std::vector<std::string>& args) {
    std::string serverIni = kDefaultServerIni;
    // Accepts "table" alone or "table --server-ini FILE". Any other shape, such as options in
    // another order, is a usage error.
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
    // The subcommand word stays in args, and each subcommand skips args[0] itself.
    if (args[0] == "upload") return RunUpload(args);
    if (args[0] == "table") return RunTable(args);
    return UsageError(kUsage);
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "scores", kUsage,
    "upload: the game's upload after \"yes\" on the score panel: the version check, then the\n"
    "encoded score record with the score's identity (--id, 32 hex digits: the same identity sent\n"
    "again is stored once; a new one when not given). NAME and TEXT are UTF-8 and go out as\n"
    "Windows-1251; a negative score is refused before anything is sent. Prints one JSON object\n"
    "{version_reply, server_value, record, encoded, sent, result, stored, place, refusal, message};\n"
    "result is stored, refused, server_trouble, no_connection or not_set_up, message what the game\n"
    "would show. Exits 0 when the score was stored, 1 when not, 2 on bad arguments.\n"
    "table: prints the address of the world table.\n"
    "--server-ini defaults to Data/server.ini in the working folder.",
    RunScores});

}  // namespace
