/*
 * Runs the admin command line. It takes an optional leading --db FILE, checks the command and its
 * argument count, opens the score store and runs one command on it. list prints every stored score
 * as tab-separated fields, with control characters masked and times as UTC dates. Each other
 * command makes one store call and reports its error.
 */
#include "tools/tidewick-scores/ScoreAdmin.h"

#include <charconv>
#include <ctime>

#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/ServerOptions.h"

namespace {

constexpr const char* kAdminUsage =
    "usage: tidewick-scores admin [--db FILE] list|hide ID|unhide ID|ban NAME|backup FILE";

// A text fit for one tab-separated field: control characters become "?".
std::string Field(const std::string& text) {
    std::string out = text;
    // A tab or newline in a name or note becomes "?", so it cannot split a field or a line.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

std::string Date(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "";
    // If gmtime_r fails, the date column stays empty.
    if (gmtime_r(&t, &utc) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

int List(TScoreStore& store, std::FILE* out, std::FILE* err) {
    std::string error;
    const auto all = store.All(error);
    if (!all) {
        std::fprintf(err, "tidewick-scores admin: cannot read the scores: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(out, "id\tscore\tname\tnote\tdate\taddress\tshown\trun\n");
    for (const TStoredScore& s : *all) {
        // Looked up for each row. A failed lookup shows as not banned, and a hidden score shows as
        // hidden whether banned or not.
        const std::optional<bool> banned = store.IsBanned(s.Name, error);
        const char* shown = s.Hidden ? "hidden" : banned.value_or(false) ? "banned" : "yes";
        // verified, pending, unverified (no run), or rejected and why.
        const std::string run = s.Reason.empty() ? s.Status : s.Status + ": " + s.Reason;
        std::fprintf(out, "%lld\t%ld\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(s.Id), s.Score,
                     Field(s.Name).c_str(), Field(s.Note).c_str(), Date(s.Time).c_str(), Field(s.Address).c_str(),
                     shown, Field(run).c_str());
    }
    return 0;
}

std::optional<int64_t> ScoreId(const std::string& text) {
    int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Only all-digit text above 0 passes: "12a", "0" and "-3" give none.
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

}  // namespace

int RunAdmin(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    std::string database;
    size_t i = 0;
    // --db is recognized only as the first two arguments.
    if (args.size() >= 2 && args[0] == "--db") {
        database = args[1];
        i = 2;
    }
    if (database.empty()) database = DefaultDatabasePath();
    const std::string command = i < args.size() ? args[i] : "";
    const std::string argument = i + 1 < args.size() ? args[i + 1] : "";
    // Counts the command itself: ["--db", "x", "hide", "5"] leaves i at 2 and two arguments, as
    // hide wants.
    const size_t wanted = command == "list" ? 1 : 2;
    const bool known =
        command == "list" || command == "hide" || command == "unhide" || command == "ban" || command == "backup";
    if (!known || args.size() - i != wanted || database.empty() || (wanted == 2 && argument.empty())) {
        std::fprintf(err, "%s\n", kAdminUsage);
        return 2;
    }
    // Parsed for every command, but only hide and unhide need it.
    const std::optional<int64_t> id = ScoreId(argument);
    if ((command == "hide" || command == "unhide") && !id) {
        std::fprintf(err, "tidewick-scores admin: %s takes a score id (the first column of list)\n", command.c_str());
        return 2;
    }

    std::string error;
    auto store = TScoreStore::Open(database, error);
    if (!store) {
        std::fprintf(err, "tidewick-scores admin: cannot use %s: %s\n", database.c_str(), error.c_str());
        return 1;
    }
    bool done = true;
    // list reports its own errors and status, so it returns before the shared failure message.
    if (command == "list") return List(*store, out, err);
    if (command == "hide" || command == "unhide") done = store->SetHidden(*id, command == "hide", error);
    else if (command == "ban") done = store->Ban(argument, error);
    else if (command == "backup") done = store->Backup(argument, error);
    if (!done) {
        std::fprintf(err, "tidewick-scores admin: %s failed: %s\n", command.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
