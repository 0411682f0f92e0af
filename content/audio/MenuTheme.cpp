// The menu theme: a calm mallet tune in D major over a soft pad, with a
// plucked arpeggio, bells and brushed drums. Intro, A, B, A again; loops.
#include "content/audio/Instruments.h"
#include "content/audio/Music.h"
#include "content/audio/Score.h"

namespace content::audio {

namespace {

// Numbered from 1 to follow the order of the instrument list given to Build at the end.
enum Instrument { Mallet = 1, Harp, Bells, Pad, BassIns, Kick, Snare, ShakerIns };
// Twelve channels, matching Score(12, end).
enum Channel { Lead, LeadEcho, Counter, Arp, Pad1, Pad2, Pad3, BassCh, KickCh, SnareCh, ShakerCh, BellEcho };
constexpr int Bar = 16;

// Durations are in rows: this intro is 64 rows (4 bars), and both ChordsA and ChordsB add up to
// 128 rows (8 bars).
const char* const IntroChords = "Dmaj7:16 Bm7:16 Gmaj7:16 Asus4:8 A:8";
const char* const ChordsA = "Dmaj7:16 Bm7:16 Gmaj7:16 A6:16 Dmaj7:16 F#m7:16 Gmaj7:16 Asus4:8 A:8";
const char* const ChordsB = "Gmaj7:16 A:16 F#m7:16 Bm7:16 Em7:16 A:16 Bm7:8 Gmaj7:8 Asus4:8 A:8";

const char* const MelodyA = "a4:2 d5:2 e5:2 f#5:6 e5:2 d5:2 | b4:6 a4:2 f#4:4 a4:4 |"
                            "b4:2 d5:2 e5:2 f#5:6 a5:2 f#5:2 | e5:12 f#5:2 e5:2 |"
                            "a4:2 d5:2 e5:2 f#5:6 a5:2 b5:2 | a5:6 f#5:2 e5:4 c#5:4 |"
                            "d5:2 e5:2 f#5:4 e5:2 d5:2 b4:4 | e5:4 d5:4 c#5:8";
const char* const MelodyB = "b5:4 a5:2 f#5:2 d5:4 e5:4 | e5:6 f#5:2 e5:4 c#5:4 |"
                            "a5:4 f#5:2 e5:2 c#5:4 e5:4 | d5:10 r:2 c#5:2 d5:2 |"
                            "g5:4 f#5:2 e5:2 b4:4 e5:4 | c#5:6 d5:2 e5:8 |"
                            "f#5:4 d5:4 g5:4 f#5:2 e5:2 | e5:4 d5:4 c#5:4 b4:2 c#5:2";
const char* const BellsB = "d6:16 | c#6:16 | c#6:8 a5:8 | d6:16 | b5:8 g5:8 | a5:8 c#6:8 | d6:8 b5:8 | a5:8 c#6:8";

// Pads, bass and arpeggio all start at `row` and follow the same parsed progression.
void Harmony(Score& s, int row, const char* chords, const char* bassBar, const char* arpSteps, int arpVolume) {
    const auto progression = ParseProgression(chords);
    s.Pads({Pad1, Pad2, Pad3}, row, progression, Pad, 22, 57, 71);
    s.Bass(BassCh, row, progression, bassBar, BassIns, 42, 38);
    s.Arpeggio(Arp, row, progression, arpSteps, Harp, arpVolume, 50);
}

void Groove(Score& s, int row, int bars) {
    // Each pattern is one bar of 16 rows, laid over `bars * Bar` rows.
    s.Drums(KickCh, row, bars * Bar, "x.......o.o.....", Kick);
    s.Drums(SnareCh, row, bars * Bar, "....o.......o..o", Snare);
    s.Drums(ShakerCh, row, bars * Bar, "o.x.o.x.o.x.o.xo", ShakerIns);
}

}  // namespace

XmModule MenuTheme() {
    constexpr int IntroBars = 4, SectionBars = 8;
    const int introRow = 0;
    // With Bar = 16: intro at row 0, A at 64, B at 192, A again at 320, and the end at 448.
    const int aRow = introRow + IntroBars * Bar;
    const int bRow = aRow + SectionBars * Bar;
    const int a2Row = bRow + SectionBars * Bar;
    const int end = a2Row + SectionBars * Bar;
    Score s(12, end);

    // Intro: harmony alone, with the shaker.
    Harmony(s, introRow, IntroChords, "R...............", "1.2.3.5.4.3.2.3.", 30);
    // The shaker enters only at row 32, for the last two intro bars.
    s.Drums(ShakerCh, introRow + 2 * Bar, 2 * Bar, "o...o...o...o.o.", ShakerIns);
    // 32 + 16 + 16 rows, so the bell line spans exactly the four intro bars.
    s.Phrase(Counter, introRow, "a5:32 f#5:16 e5:16", Bells, 22);

    // A: the tune.
    Harmony(s, aRow, ChordsA, "R.......R...5...", "1.3.4.5.3.4.2.3.", 26);
    Groove(s, aRow, SectionBars);
    s.Phrase(Lead, aRow, MelodyA, Mallet, 58);

    // B: a lifted answer with bells above it.
    Harmony(s, bRow, ChordsB, "R.....R...5...3.", "1.3.5.3.2.4.5.4.", 26);
    Groove(s, bRow, SectionBars);
    s.Phrase(Lead, bRow, MelodyB, Mallet, 58);
    s.Phrase(Counter, bRow, BellsB, Bells, 26);

    // A again, bells doubling the tune an octave up.
    Harmony(s, a2Row, ChordsA, "R.......R...5.8.", "1.3.4.5.3.4.2.3.", 28);
    Groove(s, a2Row, SectionBars);
    s.Phrase(Lead, a2Row, MelodyA, Mallet, 58);
    s.Phrase(Counter, a2Row, MelodyA, Bells, 18, 12);

    // Both echoes cover rows 0 to end and come after every phrase on Lead and Counter.
    s.EchoChannel(Lead, LeadEcho, 0, end, 3, 20);
    s.EchoChannel(Counter, BellEcho, 0, end, 6, 24);

    return s.Build(
        "Harbour Lights", 6, 92,
        {MalletLead(), Pluck(0.35f, "harp"), Bell(), WarmPad(), SoftBass(), SoftKick(), SoftSnare(), Shaker()});
}

}  // namespace content::audio
