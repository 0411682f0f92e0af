// The lose theme: a short, slow lament in D minor, flute over pad and bells. Loops.
#include "content/audio/Instruments.h"
#include "content/audio/Music.h"
#include "content/audio/Score.h"

namespace content::audio {

namespace {

// Instruments are numbered from 1 in the order of the list passed to Build: flute 1, bells 2, pad
// 3, bass 4, harp 5; reordering either side breaks the match.
enum Instrument { Flute = 1, Bells, Pad, BassIns, Harp };
enum Channel { Lead, LeadEcho, Counter, Arp, Pad1, Pad2, Pad3, BassCh };

const char* const Chords = "Dm:16 Bbmaj7:16 Gm:16 A7:16 Dm:8 Gm:8 Asus4:8 A:8";
const char* const Melody = "a5:6 g5:2 f5:4 e5:4 | d5:8 f5:4 a5:4 | g5:6 f5:2 d5:4 bb4:4 | c#5:8 e5:4 g5:4 |"
                           "f5:6 e5:2 d5:6 bb4:2 | d5:4 e5:4 c#5:6 x:2";
const char* const BellLine = "d6:16 | d6:16 | bb5:16 | a5:16 | a5:8 bb5:8 | a5:16";

}  // namespace

XmModule LoseTheme() {
    // Six bars of 16 rows; both the chord string (4×16 + 4×8) and the melody fill exactly 96 rows.
    constexpr int Rows = 6 * 16;
    // Eight channels, one for each Channel enumerator.
    Score s(8, Rows);
    const auto progression = ParseProgression(Chords);
    s.Pads({Pad1, Pad2, Pad3}, 0, progression, Pad, 24, 55, 69);
    s.Bass(BassCh, 0, progression, "R.......5.......", BassIns, 40, 38);
    s.Arpeggio(Arp, 0, progression, "1...3...5...3...", Harp, 20, 50);
    s.Phrase(Lead, 0, Melody, Flute, 50);
    s.Phrase(Counter, 0, BellLine, Bells, 22);
    s.EchoChannel(Lead, LeadEcho, 0, Rows, 2, 18);
    return s.Build("Low Tide", 6, 72, {FluteLead(), Bell(), WarmPad(), SoftBass(), Pluck(0.3f, "harp")}, 32);
}

}  // namespace content::audio
