#include "tools/tidewick-scores/RunSummary.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr size_t kMaxGameLength = 32;
constexpr int64_t kTicksPerSecond = 120;

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The text of `"..."` with \" and \\ undone; none when it is not one quoted string.
std::optional<std::string> Quoted(std::string_view s) {
    s = Trimmed(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    std::string text;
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

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (true) {
        s = Trimmed(s);
        if (s.empty()) return words;
        const size_t end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return words;
        s.remove_prefix(end);
    }
}

template <typename T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

void ReadEnd(std::string_view rest, TRunSummary& summary) {
    const std::vector<std::string_view> w = Words(rest);
    if (w.size() != 5 || w[1] != "score" || w[3] != "level") return;
    summary.EndTick = Number<int64_t>(w[0]);
    summary.EndScore = Number<long>(w[2]);
    summary.EndLevel = Number<int>(w[4]);
}

} // namespace

std::optional<TRunSummary> ReadRunSummary(std::string_view run, std::string& error) {
    TRunSummary summary;
    bool game = false;
    while (!run.empty()) {
        const size_t end = run.find('\n');
        const std::string_view line = Trimmed(run.substr(0, end));
        run = end == std::string_view::npos ? std::string_view() : run.substr(end + 1);
        if (line.substr(0, 9) == "run game ") {
            const std::optional<std::string> version = Quoted(line.substr(9));
            if (!version || version->empty() || version->size() > kMaxGameLength) {
                error = "the run's game version cannot be read";
                return std::nullopt;
            }
            for (char c : *version) {
                if (c <= ' ' || c >= 127) {
                    error = "the run's game version cannot be read";
                    return std::nullopt;
                }
            }
            summary.Game = *version;
            game = true;
        } else if (line.substr(0, 8) == "run end ") {
            ReadEnd(line.substr(8), summary);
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
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return text;
}
