/*
 * Reads the score server's world table from its JSON, and from the cache file that wraps that JSON
 * behind a heading and a "fetched" line. ParseWorldTableFile checks those two lines and passes the
 * rest to ParseWorldTableJson. ParseWorldTableJson walks the array with one JsonReader, calling
 * ReadEntry for each object. A single malformed entry fails the whole table, while entries past
 * kMostWorldEntries are still checked but dropped. FormatWorldTableFile writes the layout that
 * ParseWorldTableFile reads back.
 */
#include "game/online/WorldTable.h"

#include <charconv>

#include "game/script/JsonReader.h"

namespace {

constexpr std::string_view kHeading = "tidewick world table 1\n";
constexpr size_t kMostTextBytes = 256;

// The whole text must be the number: "12" gives 12, while "12a", "" or a value out of T's range
// give none.
template <typename T>
std::optional<T> Whole(std::string_view text) {
    T value{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A text member, or an empty one for null; false on anything else.
bool ReadText(JsonReader& in, std::string& out) {
    // A null leaves the member untouched (empty in a fresh entry) and only skips the value.
    if (in.Peek('n')) return in.SkipValue();
    std::optional<std::string> text = in.String();
    if (!text) return false;
    // The cut counts bytes, not characters: a 300-byte name keeps its first 256 bytes.
    out = text->substr(0, kMostTextBytes);
    return true;
}

std::optional<TWorldEntry> ReadEntry(JsonReader& in) {
    TWorldEntry entry;
    bool haveName = false, haveScore = false;
    if (!in.Expect('{')) return std::nullopt;
    if (!in.Peek('}')) {
        do {
            const std::optional<std::string> member = in.String();
            if (!member || !in.Expect(':')) return std::nullopt;
            if (*member == "name" || *member == "run" || *member == "date") {
                std::string& text = *member == "name" ? entry.Name : *member == "run" ? entry.Run : entry.Date;
                if (!ReadText(in, text)) return std::nullopt;
                haveName = haveName || (*member == "name" && !entry.Name.empty());
            } else if (*member == "rank" || *member == "id" || *member == "score") {
                // A null number keeps its default. For rank that is 0, which the final check
                // refuses; for score, haveScore stays false.
                if (in.Peek('n')) {
                    if (!in.SkipValue()) return std::nullopt;
                    continue;
                }
                const std::optional<std::string_view> number = in.NumberText();
                if (!number) return std::nullopt;
                // A rank or id that is not a whole number, such as "1.5", becomes 0; a score that
                // is not a whole long leaves haveScore false, so the entry is refused.
                if (*member == "rank") entry.Rank = Whole<int>(*number).value_or(0);
                else if (*member == "id") entry.Id = Whole<int64_t>(*number).value_or(0);
                else if (const std::optional<long> score = Whole<long>(*number)) entry.Score = *score, haveScore = true;
            } else if (!in.SkipValue()) {
                return std::nullopt;
            }
        } while (in.Expect(','));
    }
    // The entry needs a closed object, a non-empty name, a whole score of at least 0 and a rank of
    // at least 1.
    if (!in.Expect('}') || !haveName || !haveScore || entry.Rank < 1 || entry.Score < 0) return std::nullopt;
    return entry;
}

}  // namespace

std::optional<std::vector<TWorldEntry>> ParseWorldTableJson(std::string_view json) {
    JsonReader in(json);
    std::vector<TWorldEntry> entries;
    if (!in.Expect('[')) return std::nullopt;
    if (!in.Peek(']')) {
        do {
            std::optional<TWorldEntry> entry = ReadEntry(in);
            if (!entry) return std::nullopt;
            // Entries past the limit are still read, so a malformed 150th entry fails the whole
            // table even though it would not be kept.
            if (entries.size() < kMostWorldEntries) entries.push_back(std::move(*entry));
        } while (in.Expect(','));
    }
    // Any text after the closing bracket makes the whole table unreadable.
    if (!in.Expect(']') || !in.AtEnd()) return std::nullopt;
    return entries;
}

std::string FormatWorldTableFile(const TWorldTable& table, std::string_view json) {
    // For example, Fetched 42 gives the heading, then "fetched 42", then the JSON exactly as
    // received.
    return std::string(kHeading) + "fetched " + std::to_string(table.Fetched) + "\n" + std::string(json);
}

std::optional<TWorldTable> ParseWorldTableFile(std::string_view text) {
    if (text.substr(0, kHeading.size()) != kHeading) return std::nullopt;
    text.remove_prefix(kHeading.size());
    constexpr std::string_view kFetched = "fetched ";
    const size_t end = text.find('\n');
    // The "fetched" line must end with a line break; without one there is no JSON after it, and
    // the file is refused.
    if (text.substr(0, kFetched.size()) != kFetched || end == std::string_view::npos) return std::nullopt;
    const std::optional<int64_t> fetched = Whole<int64_t>(text.substr(kFetched.size(), end - kFetched.size()));
    std::optional<std::vector<TWorldEntry>> entries = ParseWorldTableJson(text.substr(end + 1));
    // A negative time, a time that is not a whole number, or JSON that ParseWorldTableJson refuses
    // makes the whole file unusable.
    if (!fetched || *fetched < 0 || !entries) return std::nullopt;
    return TWorldTable{std::move(*entries), *fetched};
}

std::optional<int> BestRankOf(const TWorldTable& table, std::string_view name) {
    // The first match in stored order wins, and names are compared byte for byte.
    for (const TWorldEntry& e : table.Entries)
        if (e.Name == name) return e.Rank;
    return std::nullopt;
}
