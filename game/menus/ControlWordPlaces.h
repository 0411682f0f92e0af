#pragma once
// Where the help pages and the pause box write the words that name the
// player's keys and pad buttons, in back-buffer pixels. The pictures leave
// these places clear; the texts are written in the pictures' own faces.

namespace controlwords {

// The faces: the pictures' plain face for sentences, their rounded one (bold)
// for the names on key caps. Sizes in points (96 dots per inch).
inline constexpr const char* kSentenceFace = "verdana";
inline constexpr const char* kKeyFace = "BinnerD";
inline constexpr int kSentenceSize = 10;  // 13 pixels
inline constexpr int kSmallestSentenceSize = 8;
inline constexpr int kCapSize = 10;
inline constexpr int kCrossCapSize = 11;  // 15 pixels
inline constexpr int kSmallestCapSize = 7;

// A line: its left edge (or right edge, or centre), its baseline, its room.
struct TLinePlace {
    int X;
    int Baseline;
    int Room;
};

// The keys page: the swimming keys' two lines and the back row's meaning.
inline constexpr int kKeysTextX = 433, kKeysTextRoom = 204;
inline constexpr TLinePlace kSwimKeysLine{kKeysTextX, 275, kKeysTextRoom};
inline constexpr TLinePlace kSwimPadLine{kKeysTextX, 292, kKeysTextRoom};
inline constexpr TLinePlace kBackLine{kKeysTextX, 368, kKeysTextRoom};
// The row under them: the gas and pause key caps (the game writes the keys'
// names on them), each followed by its word, and the pad's buttons to the
// left, up to its right edge.
inline constexpr int kCapRowCentreY = 399, kCapWidth = 36, kCapHeight = 28;
inline constexpr int kGasCapLeft = kKeysTextX, kPauseCapLeft = kKeysTextX + 106;
inline constexpr int kCapWordGap = 8;
inline constexpr TLinePlace kPadButtonsLine{405, 404, 238};
// The two key crosses: the keys' places in the pictures (104 x 71) by the
// cross's order up, left, down, right; a pressed key sinks 5 pixels.
struct TCapPlace {
    int X, Y, Width, Height;
};
inline constexpr TCapPlace kCrossCaps[4] = {{36, 1, 32, 28}, {1, 36, 32, 28}, {36, 36, 32, 28}, {71, 36, 32, 28}};
inline constexpr int kCapPressDepth = 5;

// The dangers page: the gas row's sentence, in at most two lines.
inline constexpr TLinePlace kGasSentence{255, 368, 368};
inline constexpr int kGasSentenceLineStep = 17;

// The pause box (at 226, 256): the line that says how to dive on, centred.
inline constexpr TLinePlace kPauseHint{400, 326, 308};
inline constexpr int kPauseHintSize = 9;  // 12 pixels

}  // namespace controlwords
