// Writing music as text: notes, chords and the pattern cells they become.
#include <gtest/gtest.h>

#include "content/audio/Score.h"

using namespace content::audio;

TEST(Score, ParsesNotesAndChords) {
    EXPECT_EQ(ParseNote("c4"), 60);
    EXPECT_EQ(ParseNote("A4"), 69);
    EXPECT_EQ(ParseNote("f#5"), 78);
    EXPECT_EQ(ParseNote("bb3"), 58);
    EXPECT_EQ(ParseNote("cb4"), 59);
    const Chord c = ParseChord("F#m7");
    EXPECT_EQ(c.root, 6);
    EXPECT_EQ(c.tones, (std::vector<int>{0, 3, 7, 10}));
    for (const char* bad : {"H", "Cmaj13", "", "x7"}) EXPECT_THROW(ParseChord(bad), std::invalid_argument) << bad;
    EXPECT_THROW(ParseNote("c"), std::invalid_argument);
}

TEST(Score, PhraseLaysNotesRestsAndKeyOffs) {
    Score s(1, 16);
    const int end = s.Phrase(0, 2, "a4:3 r:2 c5:1@20 x:4", 3, 50);
    EXPECT_EQ(end, 12);
    const XmModule m = s.Build("p", 6, 125, {}, 16);
    const XmPattern& p = m.patterns[0];
    EXPECT_EQ(p.At(2, 0).note, XmNote(69));
    EXPECT_EQ(p.At(2, 0).instrument, 3);
    EXPECT_EQ(p.At(2, 0).volume, Vol(50));
    EXPECT_TRUE(p.At(5, 0).Empty());
    EXPECT_EQ(p.At(7, 0).volume, Vol(20));
    EXPECT_EQ(p.At(8, 0).note, XmKeyOff);
    EXPECT_THROW(s.Phrase(0, 14, "c4:4 c4:4", 1, 40), std::out_of_range);
}

TEST(Score, PadsMoveByTheSmallestSteps) {
    Score s(3, 32);
    s.Pads({0, 1, 2}, 0, ParseProgression("Cmaj7:16 Am7:16"), 1, 30, 55, 72);
    const XmModule m = s.Build("pads", 6, 125, {}, 32);
    const XmPattern& p = m.patterns[0];
    // Cmaj7 without its root (E G B), centred low in the range: G3 B3 E4.
    // Am7 without its root is C E G: only the B moves, a semitone up.
    std::vector<int> first;
    for (int v = 0; v < 3; ++v) first.push_back(p.At(0, v).note);
    EXPECT_EQ(first, (std::vector<int>{XmNote(55), XmNote(59), XmNote(64)}));
    EXPECT_TRUE(p.At(16, 0).Empty());
    EXPECT_EQ(p.At(16, 1).note, XmNote(60));
    EXPECT_TRUE(p.At(16, 2).Empty());
}
