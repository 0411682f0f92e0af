#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/XmWriter.h"

// Writing music as text: melodies as note lists, harmony as chord names,
// bass lines, arpeggios and drums as one character per row. A Score is a
// long strip of rows that is cut into patterns when the module is built.
namespace content::audio {

// A chord: root pitch class (0 = C) and its tones as semitones above the root.
struct Chord {
    int root = 0;
    std::vector<int> tones;  // ascending, first is 0
};
// "D", "Bm", "Gmaj7", "A7", "Em7", "Asus4", "Fadd9", "Bb6", "F#m7b5", "Dm9"...
Chord ParseChord(std::string_view name);

struct ChordSpan {
    Chord chord;
    int startRow = 0;  // relative to the progression's start
    int rows = 16;
};
// "Dmaj7:16 Bm7:16 ..." (length in rows).
std::vector<ChordSpan> ParseProgression(std::string_view text);

// "c#5", "bb3", "e4": MIDI note number (60 = c4).
int ParseNote(std::string_view name);

class Score {
public:
    Score(int channels, int rows);

    int Rows() const { return rows_; }
    int Channels() const { return channels_; }

    // Single events at an absolute row.
    void Note(int channel, int row, int midiNote, int instrument, int volume = -1);
    void KeyOff(int channel, int row);
    void Effect(int channel, int row, uint8_t effect, uint8_t param);

    // A melody: tokens "note:rows", "r:rows" (rest, the note rings on),
    // "x:rows" (key-off, then rest); "note:rows@vol" sets a volume 0..64.
    // Returns the row after the phrase.
    int Phrase(int channel, int row, std::string_view text, int instrument, int volume, int transpose = 0);

    // Sustained chords over the progression, voiced between `low` and `high`
    // with smooth voice leading, one voice per channel (root left to the bass
    // when the chord has more tones than voices).
    void Pads(const std::vector<int>& channels, int row, const std::vector<ChordSpan>& progression, int instrument,
              int volume, int low, int high);

    // A bass line: `bar` has one character per row, repeated over each chord:
    // 'R' root, '3' third, '5' fifth, '7' seventh, '8' octave, 'x' key-off, '.' nothing.
    void Bass(int channel, int row, const std::vector<ChordSpan>& progression, std::string_view bar, int instrument,
              int volume, int octaveRoot);

    // An arpeggio over the chord tones stacked upwards from `low`: digits pick
    // the tone (1 = lowest), '.' nothing. `steps` repeats across each chord.
    void Arpeggio(int channel, int row, const std::vector<ChordSpan>& progression, std::string_view steps,
                  int instrument, int volume, int low);

    // A drum line: one character per row, repeated for `rows` rows:
    // 'X' loud, 'x' normal, 'o' soft, '.' nothing.
    void Drums(int channel, int row, int rows, std::string_view line, int instrument, int note = 60);

    // Copies the notes of one channel onto another, later and quieter: an echo
    // that the format itself cannot make.
    void EchoChannel(int from, int to, int firstRow, int lastRow, int delayRows, int volume);

    // Cuts the strip into patterns of `patternRows`; identical patterns are kept once.
    XmModule Build(std::string name, int tempo, int bpm, std::vector<XmInstrument> instruments,
                   int patternRows = 64) const;

private:
    XmCell& Cell(int channel, int row);
    int channels_;
    int rows_;
    std::vector<XmCell> cells_;
};

// Volume column value for a volume 0..64.
constexpr uint8_t Vol(int volume) { return static_cast<uint8_t>(0x10 + (volume < 0 ? 0 : volume > 64 ? 64 : volume)); }

}  // namespace content::audio
