// The XM writer: modules it writes load cleanly and play their instruments in tune.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "content/audio/Instruments.h"
#include "content/audio/Score.h"
#include "content/audio/Synth.h"
#include "content/audio/XmWriter.h"
#include "platform/ModulePlayer.h"

using namespace content::audio;

namespace {

// The player renders at this rate, and DominantFrequency uses it again to turn DFT bin numbers
// into hertz.
constexpr int kXmRate = 44100;

std::vector<int16_t> RenderMono(const std::string& bytes, double seconds) {
    platform::ModulePlayer player;
    // Mono 16-bit output means two bytes per sample: the size passed to Render and its return
    // value are byte counts, which is why both are scaled by 2.
    EXPECT_TRUE(player.SetFormat(kXmRate, 1, 16));
    EXPECT_TRUE(player.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(player.LoadWarnings(), "");
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kXmRate));
    // The vector is cut back to what the player actually rendered, so a module that ends before
    // the requested time gives a shorter buffer.
    pcm.resize(player.Render(pcm.data(), pcm.size() * 2) / 2);
    return pcm;
}

// Frequency of the strongest spectral peak between an octave and a half
// below and above `expected` (so an octave error still shows), refined by
// parabolic interpolation between bins.
double DominantFrequency(const std::vector<int16_t>& pcm, size_t start, double expected) {
    // A window of 16384 samples spans about 0.37 s at 44100 Hz, and its bins are 44100 / 16384 ≈
    // 2.69 Hz apart.
    constexpr size_t N = 16384;
    // For expected = 440 Hz the search runs from bin 65 (440·0.4·16384/44100 ≈ 65.4) to bin 425 (≈
    // 425.0), which covers about 175 to 1143 Hz.
    const size_t first = static_cast<size_t>(expected * 0.4 * N / kXmRate);
    const size_t last = static_cast<size_t>(expected * 2.6 * N / kXmRate);
    // Sized last + 2 so that bin last + 1, the upper neighbour, fits; bin first - 1 also needs
    // first ≥ 1.
    std::vector<double> magnitude(last + 2);
    // Only the searched bins and one neighbour on each side are computed, with a direct DFT sum
    // rather than a full transform.
    for (size_t k = first - 1; k <= last + 1; ++k) {
        std::complex<double> sum;
        for (size_t i = 0; i < N && start + i < pcm.size(); ++i) {
            // The Hann window tapers both ends of the slice so a peak between bins leaks less into
            // distant bins.
            const double hann = 0.5 - 0.5 * std::cos(2 * Pi * static_cast<double>(i) / N);
            sum += std::polar(pcm[start + i] * hann, -2 * Pi * static_cast<double>(k * i) / N);
        }
        magnitude[k] = std::abs(sum);
    }
    size_t best = first;
    for (size_t k = first; k <= last; ++k)
        if (magnitude[k] > magnitude[best]) best = k;
    const double a = magnitude[best - 1], b = magnitude[best], c = magnitude[best + 1];
    // This is the vertex of the parabola through the peak and its two neighbours; for a true local
    // maximum it lies within half a bin of best.
    const double offset = 0.5 * (a - c) / (a - 2 * b + c);
    return (static_cast<double>(best) + offset) * kXmRate / N;
}

// One note at row 0 of channel 0, using instrument 1 (the single instrument handed to Build) at
// full volume 64.
std::string OneNoteModule(const XmInstrument& instrument, int midiNote) {
    Score s(2, 64);
    s.Note(0, 0, midiNote, 1, 64);
    return EncodeXm(s.Build("tune", 6, 125, {instrument}));
}

}  // namespace

// 128 rows on four channels are split into two 64-row patterns, and each pattern gets its own
// order entry.
TEST(XmWriter, WrittenModuleLoadsWithItsLayout) {
    Score s(4, 128);
    s.Phrase(0, 0, "c4:4 e4:4 g4:4 x:4", 1, 40);
    // Effect 0x0F with value 5 sets the speed to 5 ticks per row from row 3 on; at tempo 125 a
    // tick lasts 2.5 / 125 s = 20 ms.
    s.Effect(1, 3, 0x0F, 5);
    XmModule m = s.Build("layout", 6, 125, {SoftBass(), ClosedHat()});
    const std::string bytes = EncodeXm(m);
    platform::ModulePlayer player;
    ASSERT_TRUE(player.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(player.LoadWarnings(), "");
    EXPECT_EQ(player.Title(), "layout");
    EXPECT_EQ(player.ChannelCount(), 4);
    EXPECT_EQ(player.PatternCount(), 2);
    EXPECT_EQ(player.OrderCount(), 2);
    EXPECT_EQ(player.InstrumentCount(), 2);
    // 128 rows at 6 ticks of 20 ms, with one speed change to 5 ticks on row 3.
    EXPECT_NEAR(player.DurationSeconds(), 3 * 0.12 + 125 * 0.1, 0.01);
}

TEST(XmWriter, IdenticalPatternsAreStoredOnce) {
    // The 192 rows make three 64-row patterns, each holding one note on its first row, so all
    // three are identical.
    Score s(2, 192);
    for (int row : {0, 64, 128}) s.Note(0, row, 60, 1);
    const XmModule m = s.Build("repeat", 6, 125, {SoftKick()});
    EXPECT_EQ(m.patterns.size(), 1u);
    EXPECT_EQ(m.orders, (std::vector<uint8_t>{0, 0, 0}));
}

// Each invalid field is restored before the next one is tested, so every throw comes from a single
// fault.
TEST(XmWriter, RejectsWhatTheFormatCannotHold) {
    XmModule m;
    m.channels = 2;
    m.patterns.emplace_back(64, 2);
    m.orders = {1};
    EXPECT_THROW(EncodeXm(m), std::invalid_argument);  // order names a missing pattern
    m.orders = {0};
    m.channels = 40;
    EXPECT_THROW(EncodeXm(m), std::invalid_argument);
    m.channels = 2;
    XmInstrument ins = SoftKick();
    // The loop starts exactly at the end of the sample data, so any loop length greater than zero
    // reaches past it.
    ins.sample.loopStart = static_cast<uint32_t>(ins.sample.data.size());
    ins.sample.loopLength = 10;
    ins.sample.loop = XmLoop::Forward;
    m.instruments = {ins};
    EXPECT_THROW(EncodeXm(m), std::invalid_argument);  // loop beyond the data
}

TEST(XmWriter, PitchedInstrumentsPlayA4At440Hz) {
    const std::vector<std::pair<const char*, std::function<XmInstrument()>>> instruments = {
        {"bass", SoftBass}, {"pad", WarmPad},     {"mallet", MalletLead},
        {"bell", Bell},     {"flute", FluteLead}, {"pluck", [] { return Pluck(0.5f, "pluck"); }},
    };
    for (const auto& [name, make] : instruments) {
        SCOPED_TRACE(name);
        // A2 is 110 Hz; every other instrument plays A4 (MIDI 69, 440 Hz).
        const int note = std::string(name) == "bass" ? 45 : 69;  // A2 for the bass
        const double expected = NoteFrequency(note);
        const std::vector<int16_t> pcm = RenderMono(OneNoteModule(make(), note), 0.9);
        // The analysis starts at sample 4410 (0.1 s, past the attack) and needs a full
        // 16384-sample window after that point.
        ASSERT_GT(pcm.size(), 16384u + 4410u);
        // Within 10 cents; the pad's detuned voices (9 cents either way) blur its peak.
        const double cents = std::string(name) == "pad" ? 20.0 : 10.0;
        // Cents are 1200·log2(measured/expected); for example, 445 Hz against 440 Hz gives about
        // 19.6 cents.
        EXPECT_NEAR(1200.0 * std::log2(DominantFrequency(pcm, 4410, expected) / expected), 0.0, cents);
    }
}
