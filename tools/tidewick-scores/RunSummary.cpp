/*
 * Reads the few facts the server needs from a run script: its game version and its final tick,
 * score and level. It also formats a tick count as a clock time. ReadRunSummary takes the text
 * line by line, drops comments, and passes only "run game" and "run end" lines on. A bad game line
 * fails the whole read, while a malformed end line is just ignored. The small word, quote and
 * number readers below follow the game's own reading of blanks, quotes and "#".
 */
#include "tools/tidewick-scores/RunSummary.h"

#include <charconv>
#include <cstdio>

namespace {

// Longest game version accepted, in characters.
constexpr size_t kMaxGameLength = 32;
// Game ticks per second, used to turn EndTick into a run length.
constexpr int64_t kTicksPerSecond = 120;

// The blanks a script's words are separated by, as the game reads them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The line up to a "#" outside quotes (a comment, as the game reads it).
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside quotes a backslash skips the next character, so \" neither ends the quote nor
        // lets a "#" after it start a comment.
        if (quoted && line[i] == '\\') ++i;
        else if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == '#') return line.substr(0, i);
    }
    return line;
}

// Cuts the first word off `s`.
std::string_view TakeWord(std::string_view& s) {
    s = Trimmed(s);
    size_t end = 0;
    while (end < s.size() && !IsBlank(s[end]) && s[end] != '"') ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// The text of `"..."` with \" and \\ undone; none when it is not one quoted string.
std::optional<std::string> Quoted(std::string_view s) {
    s = Trimmed(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    std::string text;
    // `"a\"b"` gives a"b. A bare quote inside, or a backslash before anything but " or \, makes it
    // not one quoted string.
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return std::nullopt;
        if (c == '\\') {
            if (i + 2 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) return std::nullopt;
            c = s[++i];
        }
        text += c;
    }
    return text;
}

template <typename T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // Only plain non-negative decimals pass: "12x", "" and "-3" give none, as does a value too
    // large for T.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0)
        return std::nullopt;
    return value;
}

// "TICK score N level N": all three, or nothing.
void ReadEnd(std::string_view rest, TRunSummary& summary) {
    // For example, "7200 score 150 level 3" gives EndTick 7200, EndScore 150 and EndLevel 3. Extra
    // words or a missing one leave all three unset.
    const std::string_view tick = TakeWord(rest), scoreWord = TakeWord(rest), score = TakeWord(rest),
                           levelWord = TakeWord(rest), level = TakeWord(rest);
    if (scoreWord != "score" || levelWord != "level" || !Trimmed(rest).empty()) return;
    const auto t = Number<int64_t>(tick);
    const auto sc = Number<long>(score);
    const auto l = Number<int>(level);
    if (!t || !sc || !l) return;
    summary.EndTick = t;
    summary.EndScore = sc;
    summary.EndLevel = l;
}

bool ReadGame(std::string_view rest, TRunSummary& summary) {
    const std::optional<std::string> version = Quoted(rest);
    if (!version || version->empty() || version->size() > kMaxGameLength) return false;
    for (char c : *version)
        if (c <= ' ' || c >= 127) return false;
    summary.Game = *version;
    return true;
}

}  // namespace

std::optional<TRunSummary> ReadRunSummary(std::string_view run, std::string& error) {
    if (run.substr(0, 3) == "\xEF\xBB\xBF") run.remove_prefix(3);  // a byte-order mark some editors write
    TRunSummary summary;
    bool game = false;
    while (!run.empty()) {
        const size_t end = run.find('\n');
        std::string_view line = WithoutComment(run.substr(0, end));
        run = end == std::string_view::npos ? std::string_view() : run.substr(end + 1);
        // Lines that do not begin with the word "run" are skipped, and so are "run" lines of other
        // kinds.
        if (TakeWord(line) != "run") continue;
        const std::string_view kind = TakeWord(line);
        if (kind == "game") {
            // A later "run game" or "run end" line replaces what an earlier one set.
            if (!ReadGame(line, summary)) {
                error = "the run's game version cannot be read";
                return std::nullopt;
            }
            game = true;
        } else if (kind == "end") {
            ReadEnd(line, summary);
        }
    }
    if (!game) {
        error = "not a run: no 'run game' line";
        return std::nullopt;
    }
    return summary;
}

std::string RunLengthText(int64_t ticks) {
    const int64_t seconds = ticks / kTicksPerSecond;
    char text[32];
    // For example, 450000 ticks is 3750 s, shown as "1:02:30". Under an hour, 7200 ticks is 60 s,
    // shown as "1:00". Partial seconds are dropped.
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}
