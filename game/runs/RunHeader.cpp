/*
 * Parses and formats the "run" lines that open and close a recorded run. ParseRunLine takes one
 * tokenised line and reads its words in a fixed order through RunWords. It checks them and fills
 * one of the game, player, start or end slots of a TRunLines, throwing ScriptError with the line's
 * number on any fault. FinishRunLines then requires the game, player and start lines once any run
 * line was seen. The Format functions write lines in the form these parsers read back.
 */
#include "game/runs/RunHeader.h"

#include <charconv>
#include <string_view>

#include "game/script/ScriptEvent.h"
#include "game/script/ScriptParser.h"
#include "game/script/ScriptTokens.h"
#include "game/script/ScriptWriter.h"
#include "game/store/ComfortFile.h"

namespace {

constexpr int kLastLevel = 27;
constexpr int kMostGroups = 10;
constexpr int kNewGameLives = 3;

// Every fault leaves through here as a ScriptError carrying the line's number.
[[noreturn]] void Fail(int line, const std::string& what) { throw ScriptError(ScriptLineMessage(line, what)); }

// Reads the "name value" pairs after a line's kind, in the order given.
class RunWords {
public:
    RunWords(const std::vector<ScriptToken>& tokens, int line) : tokens_(tokens), line_(line) {}

    // next_ starts at 2, past "run" and the kind; running out of tokens fails with the usage text.
    const ScriptToken& Next(const std::string& whatIsMissing) {
        if (next_ >= tokens_.size()) Fail(line_, whatIsMissing);
        return tokens_[next_++];
    }
    void Expect(const std::string& word, const std::string& usage) {
        const ScriptToken& t = Next(usage);
        if (t.Quoted || t.Text != word) Fail(line_, usage);
    }
    template <typename T>
    T Number(const std::string& what, T low, T high, const std::string& usage) {
        const ScriptToken& t = Next(usage);
        T value{};
        const char* end = t.Text.data() + t.Text.size();
        const auto result = std::from_chars(t.Text.data(), end, value);
        if (t.Quoted || t.Text.empty() || result.ec != std::errc() || result.ptr != end || value < low || value > high)
            Fail(line_,
                 Shown(t.Text) + " is not " + what + " (" + std::to_string(low) + ".." + std::to_string(high) + ")");
        return value;
    }
    std::string Quoted(const std::string& usage) {
        const ScriptToken& t = Next(usage);
        if (!t.Quoted) Fail(line_, usage);
        return t.Text;
    }
    bool More() const { return next_ < tokens_.size(); }
    // Leftover tokens make the line fail, naming the first unread one.
    void ExpectEnd() const {
        if (next_ < tokens_.size()) Fail(line_, "unexpected " + Shown(tokens_[next_].Text) + " at the end of the line");
    }

private:
    const std::vector<ScriptToken>& tokens_;
    int line_;
    size_t next_ = 2;  // "run" and the kind come first
};

// Each byte must lie from '!' to '~'. Blanks, control bytes, DEL and any non-ASCII byte fail
// whether char is signed or not.
std::string GameFault(const std::string& game) {
    if (game.empty() || game.size() > kMaxRunGameLength)
        return "the game version needs 1 to " + std::to_string(kMaxRunGameLength) + " characters";
    for (char c : game)
        if (c <= ' ' || c >= 127) return "the game version is made of printable ASCII characters without blanks";
    return {};
}

std::string PlayerFault(const std::string& player) {
    // An empty player's name is accepted as it stands.
    if (player.empty()) return {};
    if (player.size() > kMaxRunPlayerLength)
        return "the player's name is longer than " + std::to_string(kMaxRunPlayerLength) + " bytes";
    const std::string fault = ScriptTextFault(player);
    return fault.empty() ? std::string() : "player: " + fault;
}

int ParseSpeed(RunWords& words, int line, const std::string& usage) {
    words.Expect("speed", usage);
    const int speed = words.Number<int>("a game speed", 1, 100, usage);
    // A speed in 1..100 that AllowedSpeed would change is refused, with 60, 80 and 100 named in
    // the message.
    if (AllowedSpeed(speed) != speed) Fail(line, "a game speed is 60, 80 or 100, not " + std::to_string(speed));
    return speed;
}

TRunStart ParseStart(RunWords& words, int line) {
    // The words come in exactly this order; only speed may be left out, and only at the end.
    const std::string usage = "run start needs: level N lives 3 heart yes groups N [speed N]";
    TRunStart start;
    words.Expect("level", usage);
    start.Level = words.Number<int>("a level", 1, kLastLevel, usage);
    words.Expect("lives", usage);
    start.Lives = words.Number<int>("a number of lives", 1, 99, usage);
    words.Expect("heart", usage);
    const ScriptToken& heart = words.Next(usage);
    if (heart.Quoted || (heart.Text != "yes" && heart.Text != "no"))
        Fail(line, "heart is yes or no, not " + Shown(heart.Text));
    start.Heart = heart.Text == "yes";
    words.Expect("groups", usage);
    start.Groups = words.Number<int>("a number of level groups", 1, kMostGroups, usage);
    if (words.More()) start.Speed = ParseSpeed(words, line, usage);
    words.ExpectEnd();
    // A run is a whole game: it starts as every new game does.
    if (start.Lives != kNewGameLives || !start.Heart)
        Fail(line, "a new game starts with " + std::to_string(kNewGameLives) + " lives and the heart");
    // Level 1, 4, 7 … 25 start groups: (level - 1) % 3 is 0 only for those.
    if ((start.Level - 1) % 3 != 0) Fail(line, "a new game starts on the first level of a group (1, 4, 7 ... 25)");
    // A level's group is (level + 2) / 3: level 7 is in group 3, so "groups 2" fails.
    if ((start.Level + 2) / 3 > start.Groups)
        Fail(line, "level " + std::to_string(start.Level) + " is in group " + std::to_string((start.Level + 2) / 3) +
                       ", which the player has not opened (groups " + std::to_string(start.Groups) + ")");
    return start;
}

TRunEnd ParseEnd(RunWords& words) {
    const std::string usage = "run end needs: TICK score N level N";
    TRunEnd end;
    end.Tick = words.Number<int64_t>("a tick", 0, kMaxScriptTick, usage);
    words.Expect("score", usage);
    // The score is at most 2147483647, the largest 32-bit int.
    end.Score = words.Number<long>("a score", 0, 2'147'483'647L, usage);
    words.Expect("level", usage);
    end.Level = words.Number<int>("a level", 1, kLastLevel, usage);
    words.ExpectEnd();
    return end;
}

template <typename T>
void SetOnce(std::optional<T>& field, T value, const std::string& kind, int line) {
    if (field) Fail(line, "run " + kind + " is given twice");
    field = std::move(value);
}

}  // namespace

std::string FormatRunHeaderLines(const TRunHeader& h) {
    // The speed word is written only below 100, so a full-speed run leaves out the optional word
    // that ParseStart accepts.
    return "run game " + QuoteScriptText(h.Game) + "\n" + "run player " + QuoteScriptText(h.Player) + "\n" +
           "run start level " + std::to_string(h.Start.Level) + " lives " + std::to_string(h.Start.Lives) + " heart " +
           (h.Start.Heart ? "yes" : "no") + " groups " + std::to_string(h.Start.Groups) +
           (h.Start.Speed < 100 ? " speed " + std::to_string(h.Start.Speed) : std::string()) + "\n";
}

std::string FormatRunEndLine(const TRunEnd& end) {
    return "run end " + std::to_string(end.Tick) + " score " + std::to_string(end.Score) + " level " +
           std::to_string(end.Level) + "\n";
}

void ParseRunLine(const std::vector<ScriptToken>& tokens, int line, TRunLines& lines) {
    // The first run line's number is kept for FinishRunLines' messages, which have no line of
    // their own.
    if (lines.FirstLine == 0) lines.FirstLine = line;
    // A quoted second word cannot be the kind, even if its text is "game".
    if (tokens.size() < 2 || tokens[1].Quoted) Fail(line, "run needs game, player, start or end");
    const std::string kind = tokens[1].Text;
    RunWords words(tokens, line);
    if (kind == "game") {
        const std::string game = words.Quoted("run game needs the game's version in quotes");
        words.ExpectEnd();
        if (const std::string fault = GameFault(game); !fault.empty()) Fail(line, fault);
        SetOnce(lines.Game, game, kind, line);
    } else if (kind == "player") {
        const std::string player = words.Quoted("run player needs the player's name in quotes");
        words.ExpectEnd();
        if (const std::string fault = PlayerFault(player); !fault.empty()) Fail(line, fault);
        SetOnce(lines.Player, player, kind, line);
    } else if (kind == "start") {
        SetOnce(lines.Start, ParseStart(words, line), kind, line);
    } else if (kind == "end") {
        SetOnce(lines.End, ParseEnd(words), kind, line);
    } else {
        Fail(line, "run needs game, player, start or end, not " + Shown(kind));
    }
}

std::optional<TRunHeader> FinishRunLines(const TRunLines& lines) {
    // No run lines at all gives none rather than an error; once any was seen, a missing game,
    // player or start line throws.
    if (lines.FirstLine == 0) return std::nullopt;
    for (const auto& [present, kind] :
         {std::pair{lines.Game.has_value(), "game"}, std::pair{lines.Player.has_value(), "player"},
          std::pair{lines.Start.has_value(), "start"}}) {
        if (!present) Fail(lines.FirstLine, std::string("a run needs its 'run ") + kind + "' line");
    }
    // The end line is optional and passes through as it was found.
    return TRunHeader{*lines.Game, *lines.Player, *lines.Start, lines.End};
}
