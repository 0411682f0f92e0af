/*
 * Names, saves, finds and prunes run files in a runs folder. Files are named by local end time and
 * then score, so sorting their paths orders them by when the game ended. ReadRunIdentity reads
 * only a file's first 2048 and last 512 bytes, and picks out the "run player" and "run end" lines
 * with the shared run-line parser. PruneRuns and FindRunOf list only names IsRunFileName accepts,
 * and match runs by that player and score.
 */
#include "game/runs/RunFolder.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "game/script/ScriptParser.h"
#include "game/script/ScriptTokens.h"
#include "platform/Cp1251.h"
#include "platform/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// The header lines fit in the head, the end line in the tail.
constexpr std::streamoff kHeadBytes = 2048;
constexpr std::streamoff kTailBytes = 512;

// An empty piece fails, so a missing field in a name is never taken as digits.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the "run" lines found in `text` (whole lines only) into `lines`; lines it cannot read are left out.
void TakeRunLines(std::string_view text, TRunLines& lines) {
    // The last line is read even without a line break; lines that do not start with "run " are
    // skipped.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, 4) != "run ") continue;
        try {
            TRunLines one;
            // Each line goes into a fresh TRunLines, so a line found in both head and tail does
            // not trip "given twice"; a later find replaces an earlier one. A malformed line
            // throws ScriptError and loses only itself.
            ParseRunLine(SplitScriptLine(line, 1), 1, one);
            if (one.Player) lines.Player = one.Player;
            if (one.End) lines.End = one.End;
        } catch (const ScriptError&) {}
    }
}

// clear() drops the end-of-file state a previous read left, so the seek works; the result shrinks
// to the bytes actually read.
std::string ReadPart(std::ifstream& in, std::streamoff from, std::streamoff size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    in.clear();
    in.seekg(from);
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

// The stamp is the 19-character "%Y-%m-%d_%H-%M-%S" in the local time zone, followed by "_", the
// score and ".run".
std::string RunFileName(std::time_t when, long score) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(stamp) + "_" + std::to_string(score) + ".run";
}

// The shortest name is 25 characters: 19 for the stamp, "_", one digit and ".run".
bool IsRunFileName(const std::string& name) {
    // YYYY-MM-DD_HH-MM-SS_SCORE[-N].run
    if (name.size() < 25 || name.substr(name.size() - 4) != ".run") return false;
    const std::string_view n(name);
    const bool stamp = AllDigits(n.substr(0, 4)) && n[4] == '-' && AllDigits(n.substr(5, 2)) && n[7] == '-' &&
                       AllDigits(n.substr(8, 2)) && n[10] == '_' && AllDigits(n.substr(11, 2)) && n[13] == '-' &&
                       AllDigits(n.substr(14, 2)) && n[16] == '-' && AllDigits(n.substr(17, 2)) && n[19] == '_';
    if (!stamp) return false;
    // rest runs from the score to just before ".run": "…_12345.run" gives "12345", and
    // "…_12345-2.run" gives "12345-2", which the dash splits.
    std::string_view rest = n.substr(20, n.size() - 24);
    const size_t dash = rest.find('-');
    if (dash != std::string_view::npos) {
        if (!AllDigits(rest.substr(dash + 1))) return false;
        rest = rest.substr(0, dash);
    }
    return AllDigits(rest);
}

std::optional<TRunIdentity> ReadRunIdentity(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, so an unreadable or empty file has no identity.
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::nullopt;
    TRunLines lines;
    std::string head = ReadPart(in, 0, std::min(size, kHeadBytes));
    // A head longer than 2048 bytes is cut at its last line break, so a line split by the limit is
    // not parsed half-read. A head with no break at all yields nothing.
    if (size > kHeadBytes) head.resize(head.rfind('\n') == std::string::npos ? 0 : head.rfind('\n'));
    TakeRunLines(head, lines);
    if (size > kHeadBytes) {
        // From one byte before the tail: a tail that starts a line keeps that line whole.
        const std::streamoff from = size - kTailBytes - 1;
        const std::string tail = ReadPart(in, std::max<std::streamoff>(0, from), kTailBytes + 1);
        const size_t firstBreak = from > 0 ? tail.find('\n') : std::string::npos;
        TakeRunLines(from <= 0                         ? std::string_view(tail)
                     : firstBreak == std::string::npos ? std::string_view()
                                                       : std::string_view(tail).substr(firstBreak + 1),
                     lines);
    }
    // Both lines are needed: a run without a "run end" line, or one whose end lies outside the
    // tail, has no identity.
    if (!lines.Player || !lines.End) return std::nullopt;
    return TRunIdentity{*lines.Player, lines.End->Score};
}

std::optional<fs::path> SaveRun(const fs::path& folder, const std::string& run, std::time_t when, long score,
                                std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::string name = RunFileName(when, score);
    fs::path file = folder / name;
    // Two games that end within the same second keep both runs.
    for (int n = 2; fs::exists(file, ec) && n < 100; ++n)
        file = folder / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".run");
    if (!platform::SaveFileDurably(file, run, error)) return std::nullopt;
    return file;
}

// Sorted names put the oldest first, so all but the newest `kept` are candidates. With 53 runs and
// kept 50, the oldest 3 are removed unless their player and score stand on the table. A run whose
// identity cannot be read is removed.
std::vector<fs::path> PruneRuns(const fs::path& folder, const THiScoreTable& table, int kept) {
    std::vector<fs::path> runs;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && IsRunFileName(entry.path().filename().string())) runs.push_back(entry.path());
    }
    // Names sort by the time the game ended; the newest come last.
    std::sort(runs.begin(), runs.end());
    std::set<std::pair<std::string, long>> onTable;
    for (const THiScoreEntry& entry : table) {
        char* end = nullptr;
        const long score = std::strtol(entry.ScoreText.c_str(), &end, 10);
        // Table names are Windows-1251 and are converted to UTF-8 to match the runs' player lines.
        // An entry whose score text is not a whole number protects no run.
        if (!entry.ScoreText.empty() && *end == '\0') onTable.insert({platform::Cp1251ToUtf8(entry.Name), score});
    }
    std::vector<fs::path> removed;
    const size_t oldEnough = runs.size() > static_cast<size_t>(kept) ? runs.size() - static_cast<size_t>(kept) : 0;
    for (size_t i = 0; i < oldEnough; ++i) {
        const std::optional<TRunIdentity> who = ReadRunIdentity(runs[i]);
        if (who && onTable.count({who->Player, who->Score})) continue;
        // A failed removal is skipped quietly and left out of the returned list.
        if (fs::remove(runs[i], ec)) removed.push_back(runs[i]);
    }
    return removed;
}

std::optional<fs::path> FindRunOf(const fs::path& folder, const std::string& player, long score) {
    std::vector<fs::path> runs;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && IsRunFileName(entry.path().filename().string())) runs.push_back(entry.path());
    // Newest first, so when one player has several runs with the same score, the latest is
    // returned.
    std::sort(runs.rbegin(), runs.rend());
    for (const fs::path& run : runs) {
        const std::optional<TRunIdentity> who = ReadRunIdentity(run);
        if (who && who->Player == player && who->Score == score) return run;
    }
    return std::nullopt;
}
