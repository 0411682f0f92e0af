/*
 * Reads and writes the comfort options as text lines of "name = value". ParseComfort walks the
 * lines, skips blanks, "#" comments and lines without "=", and lets each known name overwrite its
 * default; numbers out of range or malformed are dropped. Speeds are snapped down to one of
 * kGameSpeeds. A "slow" line marks a score place only while the table still holds the same score
 * and name there; FormatComfort writes those lines escaped, one for each place below full speed.
 */
#include "game/store/ComfortFile.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Blanks and tabs go from both ends, a CR only from the end, so CR LF lines read like LF lines.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<int> Number(std::string_view text, int lowest, int highest) {
    text = Trim(text);
    int value = 0;
    // from_chars takes no blanks and no "+", and the whole trimmed text must be used: " 80 " reads
    // as 80, but "80%" fails. A value too large for int gives an error, hence nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// A name or score on a "slow" line: "%", ",", control characters and blanks
// at either end are written as "%" and two hex digits, so that whatever the
// table holds stays on its one line and reads back the same.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // atEnd holds for the first and the last character; a one-character text is both.
        const bool atEnd = i == 0 || i + 1 == text.size();
        if (c == '%' || c == ',' || c < 0x20 || c == 0x7F || (c == ' ' && atEnd)) {
            out += '%';
            // High nibble first, in capitals: "," becomes "%2C", a leading blank "%20", so " Ann"
            // is written "%20Ann".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stands for itself.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The test i + 2 < size makes sure both digits exist; either case is accepted: "A%2cB"
        // gives "A,B", and "50%" stays "50%".
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "3, 60, 560, Ann": the place's speed when the place still holds that score and name.
void ReadSlowPlace(std::string_view value, const THiScoreTable& table, TComfort& comfort) {
    std::string_view parts[3];
    // The first three commas split off place, speed and score; all that follows the third is the
    // name. Fewer than three commas drops the line.
    for (std::string_view& part : parts) {
        const size_t comma = value.find(',');
        if (comma == std::string_view::npos) return;
        part = Trim(value.substr(0, comma));
        value = value.substr(comma + 1);
    }
    const std::optional<int> place = Number(parts[0], 1, kHiScoreCount);
    const std::optional<int> speed = Number(parts[1], 1, 100);
    if (!place || !speed) return;
    // Number limited the place to 1..kHiScoreCount, so the index stays in the table.
    const THiScoreEntry& entry = table[static_cast<size_t>(*place - 1)];
    // Both sides are compared after unescaping; a mismatch leaves that place at full speed.
    if (entry.ScoreText != Unescaped(parts[2]) || entry.Name != Unescaped(Trim(value))) return;
    // The speed is snapped down: 70 is stored as 60.
    comfort.TableSpeeds[static_cast<size_t>(*place - 1)] = AllowedSpeed(*speed);
}

}  // namespace

int AllowedSpeed(int percent) {
    // Starts at the lowest speed and keeps the last one not above percent; with kGameSpeeds
    // ascending, 99 gives 80, 100 gives 100, and 30 still gives 60.
    int allowed = kGameSpeeds[0];
    for (int speed : kGameSpeeds)
        if (speed <= percent) allowed = speed;
    return allowed;
}

TComfort ParseComfort(std::string_view text, const THiScoreTable& table) {
    TComfort comfort;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without "\n" is still read, after which the text is empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (name == "speed") {
            // A name given twice takes its later readable value.
            if (const auto v = Number(value, 1, 100)) comfort.SpeedPercent = AllowedSpeed(*v);
        } else if (name == "music") {
            if (const auto v = Number(value, 0, 100)) comfort.MusicVolume = *v;
        } else if (name == "effects") {
            if (const auto v = Number(value, 0, 100)) comfort.EffectsVolume = *v;
        } else if (name == "flashes") {
            // Any value but exactly "fewer" means all flashes.
            comfort.FewerFlashes = value == "fewer";
        } else if (name == "slow") {
            ReadSlowPlace(value, table, comfort);
        }
    }
    return comfort;
}

std::string FormatComfort(const TComfort& comfort, const THiScoreTable& table) {
    std::string text = "# Tidewick's comfort options.\n";
    text += "speed = " + std::to_string(comfort.SpeedPercent) + "\n";
    text += "music = " + std::to_string(comfort.MusicVolume) + "\n";
    text += "effects = " + std::to_string(comfort.EffectsVolume) + "\n";
    text += std::string("flashes = ") + (comfort.FewerFlashes ? "fewer" : "all") + "\n";
    for (int i = 0; i < kHiScoreCount; ++i) {
        const int speed = comfort.TableSpeeds[static_cast<size_t>(i)];
        // Places at full speed are not written; they read back as 100 from the default.
        if (speed >= 100) continue;
        const THiScoreEntry& entry = table[static_cast<size_t>(i)];
        // Score and name come from the same table ParseComfort later checks against, so the line
        // matches while the entry stays.
        text += "slow = " + std::to_string(i + 1) + ", " + std::to_string(speed) + ", " + Escaped(entry.ScoreText) +
                ", " + Escaped(entry.Name) + "\n";
    }
    return text;
}
