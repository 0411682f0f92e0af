/*
 * Turns the text of an input script into an InputScript. Each line is split into tokens, and seed
 * and run lines are handled on their own. Every other line must start with a tick, and LineParser
 * reads past it to build one or more ScriptEvents. Ticks are checked so they never go backwards,
 * which means the final stable sort only has to move the up events that press and click place one
 * tick later. Every fault throws ScriptError at once, prefixed with its line number by
 * ScriptLineMessage, and CheckScriptPlayable later walks the parsed events to check the order in
 * which pads are plugged in.
 */
#include "game/script/ScriptParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/script/PadNames.h"
#include "game/script/ScriptTokens.h"
#include "platform/Cp1251.h"
#include "platform/VirtualKeys.h"

namespace {

// Window messages carry 16-bit signed positions; a captured pointer can be left of or above the window.
constexpr int kSmallestPosition = -32768;
constexpr int kLargestPosition = 32767;
constexpr int kLargestPad = kLargestScriptPad;

// Accepts a word only when std::from_chars reads all of it as a T in range: "12" gives 12, while
// "12x", "", " 12", "+12" and a value too large for T all return false. A minus sign is accepted
// only for signed T, so callers check the result before trusting value.
template <typename T>
bool ParseNumber(std::string_view word, T& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == end;
}

// A screenshot goes into the game folder: a relative .png name that stays inside it.
std::string ScreenshotFault(const std::string& name) {
    const std::filesystem::path path(name);
    // The name needs more than the four characters of the suffix, so ".png" alone is refused; the
    // comparison is case-sensitive, so "a.PNG" is refused as well.
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    if (!png) return "screenshot needs a file name ending in .png";
    if (path.is_absolute()) return "screenshot file " + Shown(name) + " must be inside the game folder";
    // Any ".." component is refused wherever it appears, even in a name like "shots/../x.png"
    // whose path would still end inside the folder.
    for (const auto& part : path) {
        if (part == "..") return "screenshot file " + Shown(name) + " must be inside the game folder";
    }
    return {};
}

// Reads the words of one line after its tick.
class LineParser {
public:
    // tick is the absolute tick ParseTick already computed from token 0, so relative "+N" forms
    // never reach the event builders.
    LineParser(std::vector<ScriptToken> tokens, int line, int64_t tick)
        : tokens_(std::move(tokens)), line_(line), tick_(tick) {}

    void ParseEvent(std::vector<ScriptEvent>& out);

private:
    [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(ScriptLineMessage(line_, what)); }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    const ScriptToken& Take(const std::string& whatIsMissing);
    std::string TakeWord(const std::string& whatIsMissing) { return Take(whatIsMissing).Text; }
    void ExpectEnd() const;
    int TakePosition();
    int TakePadIndex();
    ScriptEvent Event(ScriptEventKind kind, int64_t tick) const;

    void ParseKey(std::vector<ScriptEvent>& out);
    void ParseText(std::vector<ScriptEvent>& out);
    void ParseMouse(std::vector<ScriptEvent>& out);
    void ParseClick(std::vector<ScriptEvent>& out);
    void ParsePad(std::vector<ScriptEvent>& out);
    void ParseFocus(std::vector<ScriptEvent>& out);
    void ParseScreenshot(std::vector<ScriptEvent>& out);

    std::vector<ScriptToken> tokens_;
    size_t next_ = 1;  // the tick is token 0
    int line_;
    int64_t tick_;
};

// Every required word is read through here, so running out of tokens fails with the caller's own
// message about what was missing.
const ScriptToken& LineParser::Take(const std::string& whatIsMissing) {
    if (AtEnd()) Fail(whatIsMissing);
    return tokens_[next_++];
}

void LineParser::ExpectEnd() const {
    if (!AtEnd()) Fail("unexpected " + Shown(tokens_[next_].Text) + " at the end of the line");
}

int LineParser::TakePosition() {
    const std::string word = TakeWord("mouse position needs X and Y");
    int value = 0;
    // The bounds are the signed 16-bit positions noted at the top; "40000" and "1e3" both fail
    // here with the same message.
    if (!ParseNumber(word, value) || value < kSmallestPosition || value > kLargestPosition) {
        Fail(Shown(word) + " is not a position (" + std::to_string(kSmallestPosition) + ".." +
             std::to_string(kLargestPosition) + ")");
    }
    return value;
}

int LineParser::TakePadIndex() {
    // The index is optional and always last, so a line that stops here means pad 0; the writer
    // relies on this when it leaves index 0 out.
    if (AtEnd()) return 0;
    // The empty message is never shown, because AtEnd was checked just above.
    const std::string word = TakeWord("");
    int value = 0;
    if (!ParseNumber(word, value) || value < 0 || value > kLargestPad) {
        Fail(Shown(word) + " is not a gamepad index (0.." + std::to_string(kLargestPad) + ")");
    }
    return value;
}

ScriptEvent LineParser::Event(ScriptEventKind kind, int64_t tick) const {
    ScriptEvent e;
    e.Tick = tick;
    e.Kind = kind;
    e.Line = line_;
    return e;
}

// The word after the tick picks the event kind; each branch consumes the rest of the line or fails
// on leftovers, so extra words are never silently ignored.
void LineParser::ParseEvent(std::vector<ScriptEvent>& out) {
    const std::string what = TakeWord("an event must follow the tick");
    if (what == "key") ParseKey(out);
    else if (what == "text") ParseText(out);
    else if (what == "mouse") ParseMouse(out);
    else if (what == "click") ParseClick(out);
    else if (what == "pad") ParsePad(out);
    else if (what == "focus") ParseFocus(out);
    else if (what == "screenshot") ParseScreenshot(out);
    else if (what == "quit") {
        ExpectEnd();
        out.push_back(Event(ScriptEventKind::Quit, tick_));
    } else {
        Fail("unknown event " + Shown(what));
    }
}

void LineParser::ParseKey(std::vector<ScriptEvent>& out) {
    const std::string action = TakeWord("key needs down, up or press and a key name");
    if (action != "down" && action != "up" && action != "press") {
        Fail("key needs down, up or press, not " + Shown(action));
    }
    // Every remaining word joins the name with a single space, so "Left    Shift" and "Left Shift"
    // name the same key, and a key line can have no leftover words.
    std::string name = TakeWord("key " + action + " needs a key name");
    while (!AtEnd()) name += " " + TakeWord("");  // "Keypad 4", "Left Shift"
    // A scancode of 0 means the name is unknown; a known key with no virtual key is refused too,
    // the same two tests the recorder applies before writing a key.
    const int scancode = platform::ScancodeFromKeyName(name);
    if (scancode == 0) Fail("unknown key " + Shown(name));
    if (platform::VirtualKeyFromScancode(scancode) == platform::VK_NONE)
        Fail("the game does not use key " + Shown(name));
    ScriptEvent down = Event(ScriptEventKind::KeyDown, tick_);
    // The canonical name is stored, taken from the scancode rather than from the words as written.
    down.Key = platform::KeyNameOfScancode(scancode);
    // up is copied from down before its kind changes, so both share the tick, line number and key
    // name.
    ScriptEvent up = down;
    up.Kind = ScriptEventKind::KeyUp;
    if (action == "up") {
        out.push_back(up);
        return;
    }
    out.push_back(down);
    if (action == "press") {
        // A press releases one tick after it pushes: "10 key press A" gives KeyDown at 10 and
        // KeyUp at 11, and the sort in ParseScript places that up event after any later lines of
        // tick 10.
        up.Tick = tick_ + 1;
        out.push_back(up);
    }
}

void LineParser::ParseText(std::vector<ScriptEvent>& out) {
    const ScriptToken& token = Take("text needs a quoted string");
    // The text must be a single quoted token; an unquoted word is refused even when it would be
    // acceptable text.
    if (!token.Quoted) Fail("text needs a quoted string, not " + Shown(token.Text));
    const std::string fault = ScriptTextFault(token.Text);
    // The text is checked before ExpectEnd, so a bad text is reported ahead of any extra words
    // that follow it.
    if (!fault.empty()) Fail(fault);
    ExpectEnd();
    ScriptEvent e = Event(ScriptEventKind::Text, tick_);
    e.Text = token.Text;
    out.push_back(e);
}

void LineParser::ParseMouse(std::vector<ScriptEvent>& out) {
    const std::string action = TakeWord("mouse needs move, down or up");
    if (action == "move") {
        ScriptEvent e = Event(ScriptEventKind::MouseMove, tick_);
        e.X = TakePosition();
        e.Y = TakePosition();
        ExpectEnd();
        out.push_back(e);
        return;
    }
    if (action != "down" && action != "up") Fail("mouse needs move, down or up, not " + Shown(action));
    ScriptEvent e = Event(action == "down" ? ScriptEventKind::MouseDown : ScriptEventKind::MouseUp, tick_);
    const std::string button = TakeWord("mouse " + action + " needs left or right");
    if (button == "left") e.Button = ScriptMouseButton::Left;
    else if (button == "right") e.Button = ScriptMouseButton::Right;
    else Fail("unknown mouse button " + Shown(button) + " (left or right)");
    // "double" is recognised only after down; on an up line it is left for ExpectEnd, which
    // reports it as unexpected.
    if (!AtEnd() && action == "down" && tokens_[next_].Text == "double") {
        ++next_;
        e.DoubleClick = true;
    }
    ExpectEnd();
    out.push_back(e);
}

// A click becomes three events at the given position: the move and the press at the tick, and the
// release at tick + 1.
void LineParser::ParseClick(std::vector<ScriptEvent>& out) {
    ScriptEvent move = Event(ScriptEventKind::MouseMove, tick_);
    move.X = TakePosition();
    move.Y = TakePosition();
    ExpectEnd();
    ScriptEvent down = Event(ScriptEventKind::MouseDown, tick_);
    ScriptEvent up = Event(ScriptEventKind::MouseUp, tick_ + 1);
    out.insert(out.end(), {move, down, up});
}

void LineParser::ParsePad(std::vector<ScriptEvent>& out) {
    const std::string action = TakeWord("pad needs add, remove, axis or button");
    // PadAdd is only a starting kind; each branch sets the real kind, and the last branch throws.
    ScriptEvent e = Event(ScriptEventKind::PadAdd, tick_);
    if (action == "add" || action == "remove") {
        e.Kind = action == "add" ? ScriptEventKind::PadAdd : ScriptEventKind::PadRemove;
    } else if (action == "axis") {
        e.Kind = ScriptEventKind::PadAxis;
        e.Control = TakeWord("pad axis needs leftx, lefty, rightx or righty and a value");
        if (!PadAxisNamed(e.Control)) Fail("unknown pad axis " + Shown(e.Control));
        const std::string value = TakeWord("pad axis " + e.Control + " needs a value");
        // Axis values take the full signed 16-bit range, with bounds written as literals here
        // rather than taken from the position constants.
        if (!ParseNumber(value, e.Value) || e.Value < -32768 || e.Value > 32767) {
            Fail(Shown(value) + " is not an axis value (-32768..32767)");
        }
    } else if (action == "button") {
        e.Control = TakeWord("pad button needs a button name and down or up");
        if (!PadButtonNamed(e.Control)) Fail("unknown pad button " + Shown(e.Control));
        const std::string upDown = TakeWord("pad button " + e.Control + " needs down or up");
        if (upDown != "down" && upDown != "up") Fail("pad button needs down or up, not " + Shown(upDown));
        e.Kind = upDown == "down" ? ScriptEventKind::PadButtonDown : ScriptEventKind::PadButtonUp;
    } else {
        Fail("pad needs add, remove, axis or button, not " + Shown(action));
    }
    // The optional index comes after all of the action's words, as in "pad add 2" or "pad axis
    // leftx 100 1".
    e.Pad = TakePadIndex();
    ExpectEnd();
    out.push_back(e);
}

void LineParser::ParseFocus(std::vector<ScriptEvent>& out) {
    const std::string state = TakeWord("focus needs lost or gained");
    if (state != "lost" && state != "gained") Fail("focus needs lost or gained, not " + Shown(state));
    ExpectEnd();
    out.push_back(Event(state == "lost" ? ScriptEventKind::FocusLost : ScriptEventKind::FocusGained, tick_));
}

void LineParser::ParseScreenshot(std::vector<ScriptEvent>& out) {
    // TakeWord ignores whether the token was quoted, so a quoted file name containing spaces is
    // accepted; the writer always quotes this name.
    const std::string file = TakeWord("screenshot needs a file name ending in .png");
    const std::string fault = ScreenshotFault(file);
    if (!fault.empty()) Fail(fault);
    ExpectEnd();
    ScriptEvent e = Event(ScriptEventKind::Screenshot, tick_);
    e.Text = file;
    out.push_back(e);
}

// Turns the leading word into an absolute tick: "250" is tick 250, "+5" after a previous tick of
// 250 is 255, and a "+N" on the first event line counts from 0. Negative values, a bare "+", ticks
// past kMaxScriptTick and ticks below the previous one all throw, which keeps the file's ticks in
// non-decreasing order.
int64_t ParseTick(const std::string& word, int64_t previous, int line) {
    const bool relative = !word.empty() && word[0] == '+';
    int64_t value = 0;
    if (!ParseNumber(std::string_view(word).substr(relative ? 1 : 0), value) || value < 0) {
        throw ScriptError(ScriptLineMessage(line, Shown(word) + " is not a tick: write a tick number or +N"));
    }
    // Clamping N to one past the limit bounds the sum by previous + kMaxScriptTick + 1 and still
    // fails the limit check below, since previous is never negative.
    const int64_t tick = relative ? previous + std::min(value, kMaxScriptTick + 1) : value;
    if (tick > kMaxScriptTick) {
        throw ScriptError(ScriptLineMessage(line, "tick " + std::to_string(tick) +
                                                      " is past the last tick a script may use (" +
                                                      std::to_string(kMaxScriptTick) + ")"));
    }
    if (tick < previous) {
        throw ScriptError(ScriptLineMessage(line, "tick " + std::to_string(tick) + " comes before tick " +
                                                      std::to_string(previous) + " of an earlier line"));
    }
    return tick;
}

// A seed line takes exactly one number that fits in 32 unsigned bits; "seed", "seed 1 2", "seed
// -1" and "seed 4294967296" all fail.
void ParseSeed(const std::vector<ScriptToken>& tokens, int line, InputScript& script) {
    // Seed is an optional, so "seed 0" counts as given and a later seed line still fails.
    if (script.Seed) throw ScriptError(ScriptLineMessage(line, "the seed is given twice"));
    uint32_t seed = 0;
    if (tokens.size() != 2 || !ParseNumber(tokens[1].Text, seed)) {
        throw ScriptError(ScriptLineMessage(line, "seed needs one number 0..4294967295"));
    }
    script.Seed = seed;
}

}  // namespace

// Checks for emptiness, then for valid UTF-8, then checks each code point, and returns the first
// fault as a message, or an empty string when every check passes.
std::string ScriptTextFault(const std::string& utf8) {
    if (utf8.empty()) return "text needs at least one character";
    const std::u32string codePoints = platform::Utf8ToUnicode(utf8);
    // Decoding and re-encoding must give back the same bytes; any sequence that does not survive
    // this round trip is reported as invalid UTF-8.
    if (platform::UnicodeToUtf8(codePoints) != utf8) return "text is not valid UTF-8";
    for (char32_t c : codePoints) {
        // Everything below 0x20, tab and newline included, and 0x7F count as control characters
        // here.
        if (c < 0x20 || c == 0x7F) return "text cannot hold control characters";
        // A result of 0 is taken as having no Windows-1251 code; the message names the code point
        // in at least four hex digits, such as U+4E2D.
        if (platform::UnicodeToCp1251(c) == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return std::string("character ") + code + " has no Windows-1251 code";
        }
    }
    return {};
}

// Lines are numbered from 1, and blank and comment lines are counted too, so every message points
// at the line in the file.
InputScript ParseScript(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
    InputScript script;
    TRunLines runLines;
    int64_t previousTick = 0;
    int line = 0;
    size_t start = 0;
    // Using <= lets a last line without a newline be read; text ending in a newline yields one
    // more empty line, which has no tokens and is skipped. A '\r' from CRLF endings is a space to
    // the tokenizer.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view lineText = text.substr(start, end - start);
        start = end + 1;
        ++line;
        std::vector<ScriptToken> tokens = SplitScriptLine(lineText, line);
        if (tokens.empty()) continue;
        // Only an unquoted "seed" or "run" is a keyword; a quoted first token goes on to ParseTick
        // and fails there.
        if (tokens[0].Text == "seed" && !tokens[0].Quoted) {
            ParseSeed(tokens, line, script);
            continue;
        }
        if (tokens[0].Text == "run" && !tokens[0].Quoted) {
            ParseRunLine(tokens, line, runLines);
            continue;
        }
        // Only event lines move previousTick, so seed and run lines between them do not change
        // what a following "+N" counts from.
        previousTick = ParseTick(tokens[0].Text, previousTick, line);
        // The tokens are moved into the parser, which appends this line's events to script.Events
        // in file order.
        LineParser(std::move(tokens), line, previousTick).ParseEvent(script.Events);
    }
    // press and click put their up events one tick on; later lines may come between.
    std::stable_sort(script.Events.begin(), script.Events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Tick < b.Tick; });
    script.Run = FinishRunLines(runLines);
    return script;
}

InputScript ReadScriptFile(const std::string& fileName) {
    std::error_code ec;
    std::ifstream in;
    // The regular-file check uses an error code so it cannot throw; a directory or missing path
    // leaves the stream closed, which the next line reports. Binary mode keeps the bytes as
    // written for the BOM and CR handling in ParseScript.
    if (std::filesystem::is_regular_file(fileName, ec)) in.open(fileName, std::ios::binary);
    if (!in.is_open()) throw ScriptError("cannot read the script " + fileName);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // bad() reports a read error partway through; reaching the end of the file alone does not set
    // it.
    if (in.bad()) throw ScriptError("cannot read the script " + fileName);
    return ParseScript(text);
}

// Replays the pad events in their sorted order, with one plugged-in flag per script pad number,
// every flag starting unplugged.
void CheckScriptPlayable(const InputScript& script) {
    std::array<bool, kLargestPad + 1> plugged{};
    // After each pad event the flag becomes true for add and false for remove, and it stays true
    // for axis and button events, which have just been checked to need a plugged pad.
    for (const ScriptEvent& e : script.Events) {
        if (!e.IsPadEvent()) continue;
        // For parsed scripts e.Pad was limited to 0..kLargestPad by TakePadIndex, which matches
        // the array's kLargestPad + 1 slots.
        bool& in = plugged[static_cast<size_t>(e.Pad)];
        const std::string pad = "pad " + std::to_string(e.Pad);
        if (e.Kind == ScriptEventKind::PadAdd && in)
            throw ScriptError(ScriptLineMessage(e.Line, pad + " is already plugged in"));
        // The hint names the index only when it is not 0: pad 2 suggests 'pad add 2', while pad 0
        // suggests just 'pad add'.
        if (e.Kind != ScriptEventKind::PadAdd && !in) {
            throw ScriptError(ScriptLineMessage(e.Line, pad + " is not plugged in (plug it in with 'pad add" +
                                                            (e.Pad == 0 ? std::string() : " " + std::to_string(e.Pad)) +
                                                            "')"));
        }
        in = e.Kind != ScriptEventKind::PadRemove;
    }
}
