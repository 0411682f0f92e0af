#include "game/store/ConfigFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "game/store/TextCodec.h"
#include "platform/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// The lines of the file, without their CR LF (a bare LF is accepted too).
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Only a CR at the end is dropped; a last line without LF is still taken, and a final LF
        // adds no empty line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // One leading "+" is allowed, which from_chars alone rejects; "+" by itself fails through
    // first == last.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
}

// Reads the encoded lines in order; a line past the end reads as missing.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

    std::optional<std::string> Decoded(size_t number) const {
        // Lines are numbered from 1, so 0 reads as missing.
        if (number == 0 || number > lines_.size()) return std::nullopt;
        return DecodeText(lines_[number - 1]);
    }
    std::optional<std::string> Stripped(size_t number) const {
        auto text = Decoded(number);
        // Padding is stripped after decoding.
        if (text) *text = StripPadding(std::move(*text));
        return text;
    }
    std::optional<int> Number(size_t number) const {
        auto text = Stripped(number);
        return text ? ParseDecimal(*text) : std::nullopt;
    }

private:
    std::vector<std::string> lines_;
};

constexpr size_t kFirstScoreLine = 6;
constexpr size_t kPlayerCountLine = 26;
constexpr size_t kPlayerIndexLine = 27;
constexpr size_t kFirstPlayerLine = 28;

void ParseSettings(const LineReader& in, TConfigValues& v) {
    // Any decoded text other than exactly "false" means true.
    if (auto line = in.Decoded(1)) v.FullScreenOption = *line != "false";
    if (auto line = in.Decoded(2)) v.MusicOn = *line != "false";
    // Kept within 0..6; a line that is no number keeps the old level.
    if (auto level = in.Number(3)) v.SoundLevel = std::clamp(*level, 0, 6);
    if (auto extra = in.Stripped(4)) v.UploadExtra = *extra;
    if (auto name = in.Stripped(5)) v.PlayerName = *name;
}

void ParseScores(const LineReader& in, TConfigValues& v) {
    for (size_t i = 0; i < v.HiScores.size(); ++i) {
        const size_t line = kFirstScoreLine + 2 * i;
        // An empty line keeps the default entry for that place.
        if (auto name = in.Decoded(line); name && !name->empty()) v.HiScores[i].Name = StripPadding(*name);
        if (auto score = in.Decoded(line + 1); score && !score->empty()) v.HiScores[i].ScoreText = StripPadding(*score);
    }
}

void ParsePlayers(const LineReader& in, TConfigValues& v) {
    // The count is clamped to kMaxPlayers so the loop stays inside Players.
    if (auto count = in.Number(kPlayerCountLine)) v.PlayerCount = std::clamp(*count, 0, kMaxPlayers);
    if (auto index = in.Number(kPlayerIndexLine)) v.PlayerIndex = *index;
    int read = 0;
    for (int p = 0; p < v.PlayerCount; ++p) {
        const size_t line = kFirstPlayerLine + 2 * static_cast<size_t>(p);
        auto name = in.Stripped(line);
        if (!name) break;  // the list ends early: keep the players read so far
        v.Players[p].Name = *name;
        // A level outside 1..10 is clamped; an unreadable one keeps the old value.
        if (auto level = in.Number(line + 1)) v.Players[p].LevelReached = std::clamp(*level, 1, 10);
        ++read;
    }
    // The count becomes the players actually read: a stored 4 with only two players' lines gives
    // 2.
    v.PlayerCount = read;
    // An index past the list points at its last player, not its first.
    v.PlayerIndex = std::clamp(v.PlayerIndex, 0, std::max(v.PlayerCount - 1, 0));
}

void AppendLine(std::string& out, std::string_view value) {
    out += EncodeText(value);
    out += "\r\n";
}

}  // namespace

std::string StripPadding(std::string text) {
    while (!text.empty() && text.back() == '%') text.pop_back();
    return text;
}

std::string PadTo(std::string text, size_t multiple) {
    while (text.size() % multiple != 0) text += '%';
    return text;
}

void ParseConfig(std::string_view bytes, TConfigValues& values) {
    const LineReader in(bytes);
    ParseSettings(in, values);
    ParseScores(in, values);
    ParsePlayers(in, values);
}

std::string FormatConfig(const TConfigValues& v) {
    std::string out;
    AppendLine(out, v.FullScreenOption ? "true" : "false");
    AppendLine(out, v.MusicOn ? "true" : "false");
    AppendLine(out, PadTo(std::to_string(v.SoundLevel), 10));
    AppendLine(out, PadTo(v.UploadExtra, 5));
    AppendLine(out, PadTo(v.PlayerName, 5));
    for (const THiScoreEntry& entry : v.HiScores) {
        AppendLine(out, PadTo(entry.Name, 5));
        AppendLine(out, PadTo(entry.ScoreText, 5));
    }
    // The count is clamped as parsing clamps it, so the count line always matches the player lines
    // that follow.
    const int count = std::clamp(v.PlayerCount, 0, kMaxPlayers);
    AppendLine(out, PadTo(std::to_string(count), 10));
    // The index is written as it stands; parsing clamps it on the way back.
    AppendLine(out, PadTo(std::to_string(v.PlayerIndex), 10));
    for (int p = 0; p < count; ++p) {
        AppendLine(out, PadTo(v.Players[p].Name, 10));
        AppendLine(out, PadTo(std::to_string(v.Players[p].LevelReached), 10));
    }
    return out;
}

bool ReadConfigFile(const fs::path& path, TConfigValues& values) {
    std::ifstream in(path, std::ios::binary);
    // False only when the file cannot be opened; whatever is read is parsed.
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ParseConfig(bytes.str(), values);
    return true;
}

// The same platform helper names the temporary file SaveFileDurably uses, so the two paths agree.
fs::path ConfigTempPath(const fs::path& path) { return platform::DurableTempPath(path); }

bool WriteConfigFile(const fs::path& path, const TConfigValues& values, std::string& error) {
    return platform::SaveFileDurably(path, FormatConfig(values), error);
}
