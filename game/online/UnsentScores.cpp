/*
 * Writes and reads the unsent-scores text: a heading line, then for each score a line of six
 * blank-separated words followed by the run's raw bytes and a line break. ParseUnsentScores reads
 * that layout back, and TakeEntry checks every value as it is read. WithUnsent and WithoutUnsent
 * keep the list free of repeated identities and no longer than kMostUnsentScores. The parser
 * builds its list through WithUnsent, so a file read in obeys the same rules.
 */
#include "game/online/UnsentScores.h"

#include <algorithm>
#include <charconv>

#include "game/online/ScoreIdentity.h"

namespace {

constexpr std::string_view kHeading = "tidewick unsent scores 1\n";

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // "-" stands for an empty text so the line still has six words; "Ab" becomes "4162".
    if (bytes.empty()) return "-";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex == "-") return std::string();
    // Only lowercase digits are read, two per byte, at most 128 digits for kMostUnsentTextBytes
    // bytes; an odd count or an empty word is refused.
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 2 * kMostUnsentTextBytes) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be the number: "12x" and an empty word are refused, and from_chars takes
    // no leading '+'.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        // Lines are split at each single blank, so two blanks in a row give an empty word, which
        // fails every field's test.
        const size_t blank = line.find(' ');
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// One entry from the front of `text`, which then starts at the next one.
std::optional<TUnsentScore> TakeEntry(std::string_view& text, std::string& error) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        error = "a score's line has no end";
        return std::nullopt;
    }
    const std::vector<std::string_view> words = Words(text.substr(0, end));
    if (words.size() != 6 || words[0] != "score") {
        error = "a line is not a score's";
        return std::nullopt;
    }
    TUnsentScore score;
    score.Identity = std::string(words[1]);
    const std::optional<int> points = Number<int>(words[2]);
    const std::optional<std::string> name = FromHex(words[3]);
    const std::optional<std::string> extra = FromHex(words[4]);
    const std::optional<size_t> runBytes = Number<size_t>(words[5]);
    // A negative score, an empty name or a run over kMostUnsentRunBytes makes the line unreadable;
    // the run's size is checked before any of it is taken.
    if (!IsScoreIdentity(score.Identity) || !points || *points < 0 || !name || name->empty() || !extra || !runBytes ||
        *runBytes > kMostUnsentRunBytes) {
        error = "a score's line holds a value out of place";
        return std::nullopt;
    }
    text.remove_prefix(end + 1);
    // The run is RUN-BYTES bytes right after the line, then its own '\n': for a run "ab" the text
    // must go on with "ab\n", and the next entry starts after that.
    if (text.size() < *runBytes + 1 || text[*runBytes] != '\n') {
        error = "a score's run is cut short";
        return std::nullopt;
    }
    score.Score = *points;
    score.Name = *name;
    score.UploadExtra = *extra;
    score.Run = std::string(text.substr(0, *runBytes));
    text.remove_prefix(*runBytes + 1);
    return score;
}

}  // namespace

std::string FormatUnsentScores(const std::vector<TUnsentScore>& scores) {
    std::string out(kHeading);
    for (const TUnsentScore& s : scores) {
        out += "score " + s.Identity + " " + std::to_string(s.Score) + " " + Hex(s.Name) + " " + Hex(s.UploadExtra) +
               " " + std::to_string(s.Run.size()) + "\n";
        out += s.Run;
        out += "\n";
    }
    return out;
}

TUnsentRead ParseUnsentScores(std::string_view text) {
    TUnsentRead read;
    if (text.substr(0, kHeading.size()) != kHeading) {
        read.Error = "it is not a file of unsent scores";
        return read;
    }
    text.remove_prefix(kHeading.size());
    while (!text.empty()) {
        std::optional<TUnsentScore> score = TakeEntry(text, read.Error);
        // A faulty entry ends the reading; the scores before it stay in read.Scores with
        // read.Error set.
        if (!score) break;
        // Through WithUnsent a later entry with the same identity replaces an earlier one, and
        // only the last kMostUnsentScores read are kept.
        read.Scores = WithUnsent(std::move(read.Scores), std::move(*score));
    }
    return read;
}

std::vector<TUnsentScore> WithUnsent(std::vector<TUnsentScore> scores, TUnsentScore score) {
    // A score already held under the same identity is removed first, so it moves to the end
    // instead of appearing twice.
    scores = WithoutUnsent(std::move(scores), score.Identity);
    scores.push_back(std::move(score));
    // With 20 held, a 21st erases the first and oldest, leaving 20.
    if (scores.size() > kMostUnsentScores)
        scores.erase(scores.begin(), scores.end() - static_cast<std::ptrdiff_t>(kMostUnsentScores));
    return scores;
}

std::vector<TUnsentScore> WithoutUnsent(std::vector<TUnsentScore> scores, std::string_view identity) {
    // Every entry of that identity goes; an unknown identity leaves the list as it was.
    std::erase_if(scores, [identity](const TUnsentScore& s) { return s.Identity == identity; });
    return scores;
}
