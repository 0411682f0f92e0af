// The play theme: an upbeat groove in A minor with a mallet tune, a soft
// flute answer, a bubbly break, a brighter C major section and the answer
// again with the mallet and flute trading places. Loops.
#include "content/audio/Instruments.h"
#include "content/audio/Music.h"
#include "content/audio/Score.h"

namespace content::audio {

namespace {

enum Instrument { Flute = 1, Mallet, Harp, Bells, Pad, BassIns, Kick, Snare, Hat, ShakerIns, BubbleIns };
enum Channel { Lead, LeadEcho, Counter, Arp, Pad1, Pad2, Pad3, BassCh, KickCh, SnareCh, HatCh, ShakerCh };
constexpr int Bar = 16;

const char* const IntroChords = "Am7:16 Fmaj7:16 C:16 G:16";
const char* const ChordsA = "Am7:16 Fmaj7:16 C:16 G:16 Am7:16 Fmaj7:16 Dm7:16 Esus4:8 E:8";
const char* const ChordsB = "Fmaj7:16 G:16 Em7:16 Am7:16 Dm7:16 G:16 Cmaj7:16 E7sus4:8 E7:8";
const char* const BreakChords = "Fmaj7:16 Em7:16 Dm7:16 Esus4:8 E:8";
const char* const ChordsC = "C:16 G:16 Am7:16 Fmaj7:16 C:16 G:16 Fmaj7:16 E7:16";

const char* const MelodyA = "e5:3 a5:3 c6:2 b5:2 a5:2 g5:2 e5:2 | f5:3 a5:3 c6:4 a5:2 g5:2 f5:2 |"
                            "e5:3 g5:3 c6:2 d6:2 e6:4 d6:2 | b5:6 a5:2 g5:4 d5:4 |"
                            "e5:3 a5:3 c6:2 b5:2 a5:2 g5:2 a5:2 | c6:3 a5:3 f5:2 g5:2 a5:4 c6:2 |"
                            "d6:4 c6:2 a5:2 f5:4 a5:4 | a5:4 b5:4 g#5:6 e5:2";
const char* const MelodyB = "a5:6 g5:2 f5:4 e5:4 | d5:6 e5:2 g5:8 |"
                            "b5:6 a5:2 g5:4 e5:4 | a5:12 c6:2 b5:2 |"
                            "a5:6 g5:2 f5:4 a5:4 | g5:4 f5:2 e5:2 d5:4 b4:4 |"
                            "c5:4 e5:4 g5:4 b5:4 | a5:8 g#5:6 x:2";
const char* const MelodyC = "e5:2 g5:2 c6:4 b5:2 c6:2 d6:4 | d6:6 b5:2 g5:8 |"
                            "c6:2 b5:2 a5:4 e5:4 g5:4 | a5:10 g5:2 f5:2 e5:2 |"
                            "e5:2 g5:2 c6:4 b5:2 c6:2 e6:4 | d6:6 b5:2 d6:4 g5:4 |"
                            "f5:4 a5:4 c6:4 e6:4 | d6:4 b5:4 g#5:6 x:2";
const char* const BreakBells = "c6:8 a5:8 | b5:8 g5:8 | a5:8 f5:8 | a5:8 g#5:8";
// Long flute notes under the B tune when the mallet takes it over.
const char* const FluteUnderB = "c6:16 | b5:16 | g5:16 | e5:16 | f5:16 | d5:16 | e5:16 | a5:8 g#5:6 x:2";

void Harmony(Score& s, int row, const char* chords, const char* bassBar, const char* arpSteps, int arpVolume,
             int padVolume = 20) {
    const auto progression = ParseProgression(chords);
    s.Pads({Pad1, Pad2, Pad3}, row, progression, Pad, padVolume, 55, 69);
    s.Bass(BassCh, row, progression, bassBar, BassIns, 44, 33);
    if (arpSteps) s.Arpeggio(Arp, row, progression, arpSteps, Harp, arpVolume, 57);
}

void Groove(Score& s, int row, int bars, const char* hats) {
    s.Drums(KickCh, row, bars * Bar, "X.....x.X.......", Kick);
    s.Drums(SnareCh, row, bars * Bar, "....x.......x..o", Snare);
    s.Drums(HatCh, row, bars * Bar, hats, Hat);
    s.Drums(ShakerCh, row, bars * Bar, "..o...o...o...o.", ShakerIns);
}

// A few rising bubbles on the shaker's channel, between its strokes.
void Bubbles(Score& s, int row, int bars) {
    static const int Notes[] = {67, 72, 70, 75, 64, 69};
    for (int b = 0; b < bars; ++b) s.Note(ShakerCh, row + b * Bar + 9, Notes[b % 6], BubbleIns, 30);
}

}  // namespace

XmModule PlayTheme() {
    const int introRow = 0;
    const int aRow = introRow + 4 * Bar;
    const int bRow = aRow + 8 * Bar;
    const int breakRow = bRow + 8 * Bar;
    const int a2Row = breakRow + 4 * Bar;
    const int cRow = a2Row + 8 * Bar;
    const int b2Row = cRow + 8 * Bar;
    const int end = b2Row + 8 * Bar;
    Score s(12, end);

    // Intro: bass, harp and hats set the pulse.
    Harmony(s, introRow, IntroChords, "R..R..R...R.5.8.", "1.3.5.3.2.4.5.4.", 28, 16);
    s.Drums(HatCh, introRow, 4 * Bar, "x.o.x.o.x.o.x.oo", Hat);
    s.Drums(KickCh, introRow + 2 * Bar, 2 * Bar, "X.......X.......", Kick);

    // A: the mallet tune over the full groove.
    Harmony(s, aRow, ChordsA, "R..R..R...R.5.8.", "1.3.5.3.2.4.5.4.", 22);
    Groove(s, aRow, 8, "x.o.x.o.x.o.x.oo");
    s.Phrase(Lead, aRow, MelodyA, Mallet, 56);

    // B: the flute answers with longer notes.
    Harmony(s, bRow, ChordsB, "R.....R.5.....3.", "1.2.3.4.5.4.3.2.", 20);
    Groove(s, bRow, 8, "x.o.x.o.x.o.x.o.");
    s.Phrase(Lead, bRow, MelodyB, Flute, 50);

    // Break: pads, bells and bubbles; no drums but the shaker.
    Harmony(s, breakRow, BreakChords, "R...............", nullptr, 0, 24);
    s.Phrase(Counter, breakRow, BreakBells, Bells, 30);
    s.Drums(ShakerCh, breakRow, 4 * Bar, "o.......o.......", ShakerIns);
    Bubbles(s, breakRow, 4);

    // A again, the flute an octave above the mallet, quietly.
    Harmony(s, a2Row, ChordsA, "R..R..R...R.5.8.", "1.3.5.3.2.4.5.4.", 22);
    Groove(s, a2Row, 8, "x.o.x.o.x.o.x.oo");
    s.Phrase(Lead, a2Row, MelodyA, Mallet, 56);
    s.Phrase(Counter, a2Row, MelodyA, Bells, 16);

    // C: brighter, in C major, the flute on top.
    Harmony(s, cRow, ChordsC, "R..R..R...R.5.8.", "1.2.3.5.3.2.4.5.", 20);
    Groove(s, cRow, 8, "x.o.x.o.x.o.x.oo");
    s.Phrase(Lead, cRow, MelodyC, Flute, 50);
    Bubbles(s, cRow, 8);

    // B again: the mallet has the tune, the flute holds long notes beneath.
    Harmony(s, b2Row, ChordsB, "R.....R.5.....3.", "1.2.3.4.5.4.3.2.", 20);
    Groove(s, b2Row, 8, "x.o.x.o.x.o.x.o.");
    s.Phrase(Lead, b2Row, MelodyB, Mallet, 54);
    s.Phrase(Counter, b2Row, FluteUnderB, Flute, 30);
    Bubbles(s, b2Row, 8);

    s.EchoChannel(Lead, LeadEcho, 0, end, 3, 18);

    return s.Build("Coral Run", 6, 118,
                   {FluteLead(), MalletLead(), Pluck(0.55f, "harp"), Bell(), WarmPad(), SoftBass(), SoftKick(),
                    SoftSnare(), ClosedHat(), Shaker(), Bubble()});
}

}  // namespace content::audio
