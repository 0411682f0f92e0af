/*
 * Parses the plain-text level format into a TLevelSource and builds level file paths. SourceParser
 * walks the text one trimmed line at a time. It handles "key: value" settings and "fish" lines,
 * and a layer key with an empty value switches it into map mode, where each following line is a
 * row of that layer until a blank line. Rows are checked against LayerLegend as they arrive.
 * Finish then requires all three maps, equal sizes and a start, and converts the characters into
 * column-major cell codes. Parsing stops at the first error, which is returned with its line
 * number.
 */
#include "content/levels/LevelSource.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

const std::array<std::string_view, kGridLayers> kLayerKeys = {"solid", "decor", "treasure"};

// Strips blanks, tabs and carriage returns, so CRLF files parse like LF ones; all-blank text
// becomes empty.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits on runs of blanks and tabs only; empty or all-blank text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t first = text.find_first_not_of(" \t", start);
        if (first == std::string_view::npos) break;
        size_t end = text.find_first_of(" \t", first);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(first, end - first));
        start = end;
    }
    return words;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" parses, while "12a" and "" give nullopt.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "X,Y"
std::optional<TPathPoint> ParsePoint(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = ParseNumber<int32_t>(text.substr(0, comma));
    // Both halves go through ParseNumber, which skips no whitespace, so "3, 4" is rejected while
    // "3,4" is accepted.
    const auto y = ParseNumber<int32_t>(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return TPathPoint{*x, *y};
}

// Two whole numbers separated by blanks.
std::optional<std::pair<int, int>> ParsePair(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() != 2) return std::nullopt;
    const auto a = ParseNumber<int>(words[0]);
    const auto b = ParseNumber<int>(words[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

std::optional<int32_t> CodeOf(int layer, char symbol) {
    // '.' is code 0 on every layer; any other character must appear in that layer's own legend.
    if (symbol == '.') return 0;
    for (const TLegendEntry& entry : LayerLegend(layer))
        if (entry.Symbol == symbol) return entry.Code;
    return std::nullopt;
}

class SourceParser {
public:
    explicit SourceParser(TLevelSource& level) : level_(level) {}

    std::string Parse(std::string_view text) {
        size_t start = 0;
        // The loop runs once more after a final newline, handing Line an empty last line, and it
        // stops at the first recorded failure.
        while (start <= text.size() && error_.empty()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber_;
            Line(Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        // Finish runs only after a pass with no error, so its checks can assume every map row was
        // already validated.
        if (error_.empty()) Finish();
        return error_;
    }

private:
    void Fail(const std::string& reason) {
        // Only the first failure is kept and later calls change nothing, which is why callers
        // return straight after Fail.
        if (error_.empty()) error_ = "line " + std::to_string(lineNumber_) + ": " + reason;
    }

    void Line(std::string_view line) {
        // In map mode every line is a row, even one starting with '#'; only a blank line ends the
        // map.
        if (mapLayer_ >= 0) {
            if (line.empty()) {
                mapLayer_ = -1;
                return;
            }
            MapRow(line);
            return;
        }
        if (line.empty() || line.front() == '#') return;
        const size_t colon = line.find(':');
        // Here the line is trimmed, non-empty and not a comment, so it has at least one word;
        // substr(4) drops the word "fish" itself.
        const std::string_view first = SplitWords(line).front();
        if (first == "fish") return Fish(line.substr(4));
        if (colon == std::string_view::npos) return Fail("expected \"key: value\" or a fish line");
        Setting(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }

    void Setting(std::string_view key, std::string_view value) {
        for (int layer = 0; layer < kGridLayers; ++layer) {
            if (key != kLayerKeys[layer]) continue;
            // Each layer's map may appear only once, and its key line must have nothing after the
            // colon.
            if (!maps_[layer].empty()) return Fail("the " + std::string(key) + " map appears twice");
            if (!value.empty()) return Fail("a map starts on the line after \"" + std::string(key) + ":\"");
            mapLayer_ = layer;
            return;
        }
        if (key == "title") {
            level_.Title = value;
        } else if (key == "cell") {
            const auto size = ParsePair(value);
            // Width and height must both be positive; start, by contrast, takes any pair of
            // integers, including negative ones.
            if (!size || size->first <= 0 || size->second <= 0) return Fail("cell needs a width and a height");
            level_.CellWidth = size->first;
            level_.CellHeight = size->second;
        } else if (key == "start") {
            const auto start = ParsePair(value);
            if (!start) return Fail("start needs the X and Y of the diver's centre");
            level_.StartX = start->first;
            level_.StartY = start->second;
            // Lets Finish tell a missing start from an explicit "0 0".
            haveStart_ = true;
        } else {
            Fail("unknown key \"" + std::string(key) + "\"");
        }
    }

    void MapRow(std::string_view row) {
        std::vector<std::string>& map = maps_[mapLayer_];
        // The first row fixes the width for the rest of that layer, and every character is checked
        // against the legend before the row is stored.
        if (!map.empty() && row.size() != map.front().size()) return Fail("map rows differ in length");
        for (char symbol : row)
            if (!CodeOf(mapLayer_, symbol))
                return Fail(std::string("\"") + symbol + "\" is not in the " + std::string(kLayerKeys[mapLayer_]) +
                            " legend");
        map.emplace_back(row);
    }

    // fish kind=K speed=S start=X,Y path=X,Y X,Y ...
    void Fish(std::string_view rest) {
        TFishSource fish;
        bool inPath = false;
        bool haveKind = false;
        bool haveFishStart = false;
        for (std::string_view word : SplitWords(rest)) {
            const size_t equals = word.find('=');
            const std::string_view key = equals == std::string_view::npos ? std::string_view{} : word.substr(0, equals);
            const std::string_view value = equals == std::string_view::npos ? word : word.substr(equals + 1);
            // Words without '=' count as path points only while a "path=" word is in force. Any
            // keyed word ends the path, and a bare word outside it has an empty key and fails as
            // an unknown field. For example, "path=1,2 3,4 speed=2" gives two points.
            if (key.empty() && inPath) {
                const auto point = ParsePoint(value);
                if (!point) return Fail("a path point is \"X,Y\"");
                fish.Path.push_back(*point);
                continue;
            }
            inPath = false;
            if (key == "kind") {
                const auto kind = ParseNumber<int>(value);
                if (!kind || *kind < 1 || *kind > 7) return Fail("fish kind must be 1 to 7");
                fish.Kind = *kind;
                haveKind = true;
            } else if (key == "speed") {
                const auto speed = ParseNumber<double>(value);
                // Rejects "inf", "nan", zero and negative values, all of which from_chars can
                // produce.
                if (!speed || !std::isfinite(*speed) || *speed <= 0) return Fail("fish speed must be above 0");
                fish.Speed = *speed;
            } else if (key == "start") {
                const auto point = ParsePoint(value);
                if (!point) return Fail("fish start is \"X,Y\"");
                fish.StartX = point->X;
                fish.StartY = point->Y;
                haveFishStart = true;
            } else if (key == "path") {
                inPath = true;
                // A bare "path=" still starts a path whose points follow as separate words.
                if (value.empty()) continue;
                const auto point = ParsePoint(value);
                if (!point) return Fail("a path point is \"X,Y\"");
                fish.Path.push_back(*point);
            } else {
                return Fail("unknown fish field \"" + std::string(word) + "\"");
            }
        }
        // Checked only after all the words, so the fields may come in any order. Kind and start
        // are required, while speed falls back to the TFishSource default.
        if (!haveKind || !haveFishStart) return Fail("a fish needs kind= and start=");
        if (fish.Path.size() > kMaxPathPoints) return Fail("a fish path has at most 10 points");
        // Checked before the push, so the fish that would go past kFishRecordCount is the one
        // refused.
        if (level_.Fish.size() == kFishRecordCount) return Fail("a level has at most 11 fish");
        level_.Fish.push_back(std::move(fish));
    }

    void Finish() {
        // Errors found here are reported one line past the last line of the text.
        ++lineNumber_;
        for (int layer = 0; layer < kGridLayers; ++layer)
            if (maps_[layer].empty()) return Fail("the " + std::string(kLayerKeys[layer]) + " map is missing");
        if (!haveStart_) return Fail("start is missing");
        const size_t rows = maps_[0].size();
        // front() has a row, because every map was checked to be non-empty above.
        const size_t columns = maps_[0].front().size();
        for (const auto& map : maps_)
            if (map.size() != rows || map.front().size() != columns) return Fail("the three maps differ in size");
        if (rows > kGridSide || columns > kGridSide) return Fail("a map has at most 41 rows and 41 columns");
        level_.Rows = static_cast<int>(rows);
        level_.Columns = static_cast<int>(columns);
        for (int layer = 0; layer < kGridLayers; ++layer) {
            level_.Layers[layer].assign(rows * columns, 0);
            for (size_t row = 0; row < rows; ++row)
                for (size_t col = 0; col < columns; ++col)
                    level_.Layers[layer][col * rows + row] = *CodeOf(layer, maps_[layer][row][col]);
        }
    }

    TLevelSource& level_;
    std::array<std::vector<std::string>, kGridLayers> maps_;
    // -1 outside any map; otherwise the index of the layer whose rows are being read.
    int mapLayer_ = -1;
    bool haveStart_ = false;
    int lineNumber_ = 0;
    std::string error_;
};

}  // namespace

const std::vector<TLegendEntry>& LayerLegend(int layer) {
    // Indexed by layer in the same order as kLayerKeys.
    static const std::array<std::vector<TLegendEntry>, kGridLayers> legends = {{
        // Ground (three looks), bricks (six looks), prizes.
        {{'1', 1},
         {'2', 2},
         {'3', 3},
         {'A', 10},
         {'B', 11},
         {'C', 12},
         {'D', 13},
         {'E', 14},
         {'F', 15},
         {'p', 100},
         {'q', 101}},
        // Two corals, three sea grasses.
        {{'c', 20}, {'d', 21}, {'u', 22}, {'v', 23}, {'w', 24}},
        // Crystal (four codes, each drawn as one of the six crystals at random),
        // small coin, big coin (two codes).
        {{'*', 40}, {'+', 41}, {'x', 42}, {'%', 43}, {'$', 44}, {'&', 45}, {'@', 46}},
    }};
    return legends[layer];
}

std::string ParseLevelSource(std::string_view text, TLevelSource& level) {
    // Resets the level, so nothing from an earlier parse survives a failure or a file that sets
    // fewer fields.
    level = TLevelSource{};
    return SourceParser(level).Parse(text);
}

std::string ReadLevelSource(const std::filesystem::path& path, TLevelSource& level) {
    // Opened in binary, so the bytes reach the parser unchanged; Trim later removes any carriage
    // returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) return path.string() + ": cannot open";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string error = ParseLevelSource(text.str(), level);
    // Success stays empty, while a failure gets the path in front of its "line N:" text.
    return error.empty() ? error : path.string() + ": " + error;
}

std::filesystem::path LevelSourcePath(const std::filesystem::path& levelsFolder, int level) {
    char name[32];
    // Zero-padded to two digits: 7 gives "level07.txt" and 27 gives "level27.txt".
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    return levelsFolder / name;
}
