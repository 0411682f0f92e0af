/*
 * Turns text notation into tracker cells on one long strip of channels by rows, stored row after
 * row, and later cuts that strip into patterns. Free parsers turn note names into MIDI numbers,
 * chord names into a root plus semitone tones, and "chord:rows" tokens into spans with running
 * start rows. The Score methods use these parsers to write notes, key-offs and effects through
 * Cell, which bounds-checks each single-cell access. Pads, Bass and Arpeggio all walk the same
 * span list and place events at the given row plus each span's start row. Build copies the cells
 * as they stand when it is called and stores identical patterns once, reusing them through the
 * order list.
 */
#include "content/audio/Score.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace content::audio {

namespace {

// Every parse error ends here, so callers get std::invalid_argument whose message is the kind of
// token, a colon, then the offending text.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw std::invalid_argument(std::string(what) + ": " + std::string(text));
}

// Space, newline and '|' all separate tokens, and runs of them collapse, so bar lines can be drawn
// freely: "c4:4 | d4:4\n" gives "c4:4" and "d4:4". Tabs and any other characters stay inside a
// token.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
        if (j > i) tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

int PitchClass(std::string_view name, size_t& used) {
    // Indexed by letter minus 'a', so the table starts at A (9) rather than at C.
    static constexpr int Letters[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.empty()) Fail("note", name);
    // Setting bit 0x20 lower-cases an ASCII capital, so "C#" and "c#" both pass; the second
    // character is not folded and is read as a flat only when it is a lower-case 'b'.
    const char letter = static_cast<char>(name[0] | 0x20);
    if (letter < 'a' || letter > 'g') Fail("note", name);
    int pc = Letters[letter - 'a'];
    used = 1;
    // At most one sharp or flat is read; `used` tells the caller where the rest of the name
    // begins.
    if (name.size() > 1 && name[1] == '#') {
        ++pc;
        ++used;
    } else if (name.size() > 1 && name[1] == 'b') {
        --pc;
        ++used;
    }
    // Wraps the accidental back into 0..11: Cb gives -1, which becomes 11, and B# gives 12, which
    // becomes 0.
    return (pc + 12) % 12;
}

// Only plain decimal digits are accepted, with no sign, so a negative number fails here.
int ParseInt(std::string_view text) {
    if (text.empty()) Fail("number", text);
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') Fail("number", text);
        value = value * 10 + (c - '0');
    }
    return value;
}

// The chord tones from `low` upwards, enough to cover the digits used.
std::vector<int> StackedTones(const Chord& chord, int low, int count) {
    std::vector<int> notes;
    for (int n = low; static_cast<int>(notes.size()) < count; ++n) {
        // Walks upwards one semitone at a time; rel is the note's distance above the root, folded
        // into 0..11 and kept positive for notes below the root's pitch class.
        const int rel = ((n - chord.root) % 12 + 12) % 12;
        // A tone written above the octave, such as the 14 of an add9, matches through rel + 12.
        // Example: C (tones 0 4 7) from 60 with count 4 gives 60 64 67 72.
        if (std::find(chord.tones.begin(), chord.tones.end(), rel) != chord.tones.end() ||
            std::find(chord.tones.begin(), chord.tones.end(), rel + 12) != chord.tones.end())
            notes.push_back(n);
    }
    return notes;
}

// Every voicing of `pitchClasses` (one note each) inside [low, high].
void Voicings(const std::vector<int>& pitchClasses, size_t index, int low, int high, std::vector<int>& current,
              std::vector<std::vector<int>>& out) {
    // Each level tries every note in range for one pitch class, so the result is the full product,
    // listed in the order of `pitchClasses` and not sorted: two classes with two notes each in
    // range give four voicings.
    if (index == pitchClasses.size()) {
        out.push_back(current);
        return;
    }
    for (int n = low; n <= high; ++n) {
        if (((n % 12) + 12) % 12 != pitchClasses[index]) continue;
        current.push_back(n);
        Voicings(pitchClasses, index + 1, low, high, current, out);
        current.pop_back();
    }
}

// Takes the vector by value, so sorting leaves the caller's order alone; the vector must not be
// empty.
int Spread(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.back() - v.front();
}

}  // namespace

int ParseNote(std::string_view name) {
    size_t used = 0;
    const int pc = PitchClass(name, used);
    // The octave is everything after the letter and accidental, read as digits only.
    const int octave = ParseInt(name.substr(used));
    // B# and Cb cross the octave line.
    int base = (octave + 1) * 12;
    const char letter = static_cast<char>(name[0] | 0x20);
    // Cb4 has pitch class 11 but belongs below c4: 60 - 12 + 11 = 59. B#3 has pitch class 0 but
    // belongs above b3: 48 + 12 + 0 = 60.
    if (letter == 'c' && pc == 11) base -= 12;
    if (letter == 'b' && pc == 0) base += 12;
    return base + pc;
}

Chord ParseChord(std::string_view name) {
    size_t used = 0;
    Chord chord;
    chord.root = PitchClass(name, used);
    // The rest of the name after root and accidental must match a quality exactly; an empty rest
    // is the major triad.
    const std::string_view q = name.substr(used);
    struct Quality {
        std::string_view name;
        std::vector<int> tones;
    };
    // Tones are semitones above the root; the ninth is written as 14 rather than 2.
    static const Quality Qualities[] = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"m7b5", {0, 3, 6, 10}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
    };
    for (const Quality& quality : Qualities) {
        if (quality.name == q) {
            chord.tones = quality.tones;
            return chord;
        }
    }
    // Fail never returns, so an unknown quality never yields a chord.
    Fail("chord", name);
}

std::vector<ChordSpan> ParseProgression(std::string_view text) {
    std::vector<ChordSpan> spans;
    int row = 0;
    for (std::string_view token : Split(text)) {
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) Fail("progression", token);
        // Each token is "chord:rows" and startRow is the sum of the earlier lengths: "D:16 Bm:8"
        // gives D at row 0 for 16 rows and Bm at row 16 for 8 rows.
        ChordSpan span{ParseChord(token.substr(0, colon)), row, ParseInt(token.substr(colon + 1))};
        row += span.rows;
        spans.push_back(std::move(span));
    }
    return spans;
}

// Each row holds one cell per channel, and rows follow one another; both Cell and Build rely on
// this layout.
Score::Score(int channels, int rows) : channels_(channels), rows_(rows), cells_(static_cast<size_t>(channels * rows)) {}

XmCell& Score::Cell(int channel, int row) {
    if (channel < 0 || channel >= channels_ || row < 0 || row >= rows_)
        throw std::out_of_range("score: row or channel outside the score");
    // Both indices are checked before the index row * channels + channel is formed, so no write
    // can spill into a neighbouring row.
    return cells_[static_cast<size_t>(row * channels_ + channel)];
}

void Score::Note(int channel, int row, int midiNote, int instrument, int volume) {
    // The range is checked before the cell is touched, so a rejected note leaves the score
    // unchanged.
    if (midiNote < 12 || midiNote > 107) throw std::out_of_range("score: note outside the format's range");
    XmCell& c = Cell(channel, row);
    c.note = XmNote(midiNote);
    c.instrument = static_cast<uint8_t>(instrument);
    // A negative volume leaves the volume column at 0, which is not the same as Vol(0) = 0x10; Vol
    // clamps every other value to 0..64.
    c.volume = volume >= 0 ? Vol(volume) : 0;
}

void Score::KeyOff(int channel, int row) {
    XmCell& c = Cell(channel, row);
    // A key-off also clears instrument and volume, but keeps any effect already in the cell.
    c.note = XmKeyOff;
    c.instrument = 0;
    c.volume = 0;
}

void Score::Effect(int channel, int row, uint8_t effect, uint8_t param) {
    XmCell& c = Cell(channel, row);
    // Only the effect columns change, so an effect and a note can share a row whichever is written
    // first.
    c.effect = effect;
    c.param = param;
}

int Score::Phrase(int channel, int row, std::string_view text, int instrument, int volume, int transpose) {
    for (std::string_view token : Split(text)) {
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) Fail("phrase", token);
        const std::string_view pitch = token.substr(0, colon);
        // A token is "pitch:rows" with an optional "@volume" after the length, and that volume
        // applies to this token only. Example from row 0: "e4:4@40 r:2" writes e4 (64) at volume
        // 40 on row 0 and returns 6.
        std::string_view rest = token.substr(colon + 1);
        int vol = volume;
        const size_t at = rest.find('@');
        if (at != std::string_view::npos) {
            vol = ParseInt(rest.substr(at + 1));
            rest = rest.substr(0, at);
        }
        const int length = ParseInt(rest);
        // A rest writes nothing and never calls Cell, so rests may run past the end of the strip;
        // notes placed there throw.
        if (pitch == "x") KeyOff(channel, row);
        else if (pitch != "r") Note(channel, row, ParseNote(pitch) + transpose, instrument, vol);
        row += length;
    }
    return row;
}

void Score::Pads(const std::vector<int>& channels, int row, const std::vector<ChordSpan>& progression, int instrument,
                 int volume, int low, int high) {
    std::vector<int> previous;
    const size_t voices = channels.size();
    for (const ChordSpan& span : progression) {
        // Pitch classes to voice: drop the root first, then the fifth, when there are too many.
        std::vector<int> tones = span.chord.tones;
        // Tones are dropped only while there are more tones than channels: first tone 0 (the
        // root), then the fifth if present, otherwise whatever tone is now first.
        if (tones.size() > voices) tones.erase(tones.begin());
        if (tones.size() > voices)
            tones.erase(std::find(tones.begin(), tones.end(), 7) != tones.end()
                            ? std::find(tones.begin(), tones.end(), 7)
                            : tones.begin());
        std::vector<int> pcs;
        // When there are fewer tones than channels, the tones are doubled by cycling. Example: Dm9
        // (root 2, tones 0 3 7 10 14) on three channels loses 0 and 7, leaving 3 10 14, which are
        // pitch classes 5, 0 and 4.
        for (size_t i = 0; i < voices; ++i) pcs.push_back((span.chord.root + tones[i % tones.size()]) % 12);
        std::vector<std::vector<int>> candidates;
        std::vector<int> current;
        Voicings(pcs, 0, low, high, current, candidates);
        if (candidates.empty()) Fail("pads", "no voicing in range");
        const std::vector<int>* best = nullptr;
        int bestCost = INT_MAX;
        for (const std::vector<int>& v : candidates) {
            std::vector<int> sorted = v;
            std::sort(sorted.begin(), sorted.end());
            // A voicing that plays the same note twice is skipped; this can happen when a class is
            // doubled.
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) continue;
            int cost = Spread(v) > 12 ? 40 : 0;  // keep the chord close
            // The first chord has no earlier chord to follow, so its lowest note is pulled towards
            // six semitones below the middle of the range: low 48 and high 72 aim for 54.
            if (previous.empty()) cost += std::abs(sorted.front() - (low + high) / 2 + 6);
            // Later chords cost the total movement of each voice, comparing sorted notes position
            // by position, so the lowest voice is measured against the previous lowest.
            for (size_t i = 0; i < previous.size(); ++i) cost += std::abs(sorted[i] - previous[i]);
            // Strict less-than keeps the earliest candidate among equal costs, in the order
            // Voicings produced them.
            if (cost < bestCost) {
                bestCost = cost;
                best = &v;
            }
        }
        // Reached when every candidate repeated a note.
        if (!best) Fail("pads", "no voicing in range");
        std::vector<int> chosen = *best;
        std::sort(chosen.begin(), chosen.end());
        for (size_t i = 0; i < voices; ++i) {
            // A held tone keeps sounding instead of being struck again.
            if (!previous.empty() && previous[i] == chosen[i]) continue;
            // Sorted order gives the lowest note to channels[0], which matches how `previous` is
            // compared for the next chord.
            Note(channels[i], row + span.startRow, chosen[i], instrument, volume);
        }
        previous = chosen;
    }
}

void Score::Bass(int channel, int row, const std::vector<ChordSpan>& progression, std::string_view bar, int instrument,
                 int volume, int octaveRoot) {
    for (const ChordSpan& span : progression) {
        // Puts the chord root in the octave that starts at octaveRoot: octaveRoot 40 and a D chord
        // (2) give 40 + (2 - 4 + 12) % 12 = 50.
        const int root = octaveRoot + ((span.chord.root - octaveRoot % 12) + 12) % 12;
        const auto has = [&](int t) {
            return std::find(span.chord.tones.begin(), span.chord.tones.end(), t) != span.chord.tones.end();
        };
        // A minor third is chosen before a major one, then sus4's 5; chords with none of these
        // fall back to 2.
        const int third = has(3) ? 3 : has(4) ? 4 : has(5) ? 5 : 2;
        // A flat fifth is used only when the chord has 6 and no 7, as dim and m7b5 do.
        const int fifth = has(7) || !has(6) ? 7 : 6;
        // Falls back from minor seventh to major seventh, then to the sixth (9), then to the
        // octave (12).
        const int seventh = has(10) ? 10 : has(11) ? 11 : has(9) ? 9 : 12;
        for (int i = 0; i < span.rows; ++i) {
            // The index restarts at every chord, so each span begins at the bar's first character;
            // an unknown character fails only when it is reached.
            const char c = bar[static_cast<size_t>(i) % bar.size()];
            const int r = row + span.startRow + i;
            switch (c) {
            case 'R': Note(channel, r, root, instrument, volume); break;
            case '3': Note(channel, r, root + third, instrument, volume); break;
            case '5': Note(channel, r, root + fifth, instrument, volume); break;
            case '7': Note(channel, r, root + seventh, instrument, volume); break;
            case '8': Note(channel, r, root + 12, instrument, volume); break;
            case 'x': KeyOff(channel, r); break;
            case '.': break;
            default: Fail("bass", bar);
            }
        }
    }
}

void Score::Arpeggio(int channel, int row, const std::vector<ChordSpan>& progression, std::string_view steps,
                     int instrument, int volume, int low) {
    for (const ChordSpan& span : progression) {
        // Nine stacked tones give every digit '1'..'9' a note; for a triad that spans three
        // octaves upwards from low.
        const std::vector<int> notes = StackedTones(span.chord, low, 9);
        for (int i = 0; i < span.rows; ++i) {
            const char c = steps[static_cast<size_t>(i) % steps.size()];
            if (c == '.') continue;
            if (c < '1' || c > '9') Fail("arpeggio", steps);
            Note(channel, row + span.startRow + i, notes[static_cast<size_t>(c - '1')], instrument, volume);
        }
    }
}

void Score::Drums(int channel, int row, int rows, std::string_view line, int instrument, int note) {
    for (int i = 0; i < rows; ++i) {
        const char c = line[static_cast<size_t>(i) % line.size()];
        switch (c) {
        // Loudness is fixed per character at 64, 44 and 26, and the line repeats every line.size()
        // rows counted from `row`.
        case 'X': Note(channel, row + i, note, instrument, 64); break;
        case 'x': Note(channel, row + i, note, instrument, 44); break;
        case 'o': Note(channel, row + i, note, instrument, 26); break;
        case '.': break;
        default: Fail("drums", line);
        }
    }
}

void Score::EchoChannel(int from, int to, int firstRow, int lastRow, int delayRows, int volume) {
    for (int r = firstRow; r < lastRow; ++r) {
        // The source is copied by value before the target reference is taken, so it keeps the
        // original contents even when from equals to.
        const XmCell source = Cell(from, r);
        // Cells with no note (0) are not echoed.
        if (!source.note) continue;
        const int target = r + delayRows;
        // Targets only grow with r, so the first one past the end finishes the loop.
        if (target >= rows_) break;
        XmCell& c = Cell(to, target);
        c = source;
        // Effects are cleared so the echo does not play them a second time.
        c.effect = 0;
        c.param = 0;
        // A key-off is copied with its cleared volume.
        if (source.note != XmKeyOff) {
            // Removes Vol's 0x10 offset, and a cell with no volume (0) counts as full 64. Example:
            // Vol(48) echoed at volume 32 becomes Vol(48 * 32 / 64) = Vol(24).
            const int original = source.volume ? source.volume - 0x10 : 64;
            c.volume = Vol(original * volume / 64);
        }
    }
}

XmModule Score::Build(std::string name, int tempo, int bpm, std::vector<XmInstrument> instruments,
                      int patternRows) const {
    // The strip must divide evenly: 256 rows make four patterns of 64, while 200 rows throw.
    if (rows_ % patternRows != 0) throw std::invalid_argument("score: rows are not whole patterns");
    XmModule m;
    m.name = std::move(name);
    m.channels = channels_;
    m.tempo = tempo;
    m.bpm = bpm;
    m.instruments = std::move(instruments);
    for (int start = 0; start < rows_; start += patternRows) {
        XmPattern p(patternRows, channels_);
        // Because cells are stored row after row, a pattern's rows form one block that starts at
        // start * channels.
        std::copy(cells_.begin() + static_cast<ptrdiff_t>(start) * channels_,
                  cells_.begin() + static_cast<ptrdiff_t>(start + patternRows) * channels_, p.cells.begin());
        // Two patterns count as equal when all five columns of every cell match.
        const auto same = [&p](const XmPattern& q) {
            return std::equal(p.cells.begin(), p.cells.end(), q.cells.begin(), q.cells.end(),
                              [](const XmCell& a, const XmCell& b) {
                                  return a.note == b.note && a.instrument == b.instrument && a.volume == b.volume &&
                                         a.effect == b.effect && a.param == b.param;
                              });
        };
        // A linear search over the patterns kept so far; a match reuses its index, otherwise the
        // new pattern is appended at the next index. Chunks A B A C give patterns A B C and orders
        // 0 1 0 2.
        const size_t index =
            static_cast<size_t>(std::find_if(m.patterns.begin(), m.patterns.end(), same) - m.patterns.begin());
        if (index == m.patterns.size()) m.patterns.push_back(std::move(p));
        m.orders.push_back(static_cast<uint8_t>(index));
    }
    return m;
}

}  // namespace content::audio
