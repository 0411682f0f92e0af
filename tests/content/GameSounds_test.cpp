// The game's sound effects and music as the content pipeline writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/audio/AudioStats.h"
#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/WavWriter.h"
#include "content/audio/XmWriter.h"
#include "platform/ModulePlayer.h"
#include "platform/WavFile.h"

using namespace content::audio;

namespace {

// Music is rendered at this many frames per second, and the player is set to stereo, so every
// frame offset below maps to sample index frame * 2.
constexpr int kMusicRate = 22050;  // what the game renders music at

// One piece of music: the function that builds its module and the range, in seconds, that the
// player's reported duration must fall in.
struct ModuleCase {
    const char* name;
    XmModule (*make)();
    double minSeconds, maxSeconds;
};

const ModuleCase Modules[] = {
    {"menu", MenuTheme, 50, 100},
    {"play", PlayTheme, 70, 150},
    {"lose", LoseTheme, 12, 30},
};

// Allocates seconds * rate stereo frames, e.g. 2 s gives 44100 frames, 88200 samples. The player
// is given pcm.size() * 2 and its result is halved, so both count bytes of 16-bit samples. The
// resize drops whatever the player did not fill, so a piece that ends early comes back shorter
// than asked.
std::vector<int16_t> Render(platform::ModulePlayer& player, double seconds) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kMusicRate) * 2);
    pcm.resize(player.Render(pcm.data(), pcm.size() * 2) / 2);
    return pcm;
}

}  // namespace

TEST(GameSounds, EffectsAreShortCleanWavesAtOneLevel) {
    // Name -> (shortest, longest) in seconds.
    const std::map<std::string, std::pair<double, double>> lengths = {
        {"check1", {0.02, 0.15}}, {"check2", {0.04, 0.2}}, {"coin", {0.2, 0.8}},  {"levcompl", {0.8, 2.5}},
        {"begin", {0.4, 1.5}},    {"bite", {0.15, 0.6}},   {"back", {0.15, 0.5}},
    };
    const std::vector<SoundEffect> effects = GameSoundEffects();
    // The seven effects' index fixes their file names: effect i is written as s(i+1).wav.
    ASSERT_EQ(effects.size(), 7u);
    for (size_t i = 0; i < effects.size(); ++i) {
        const SoundEffect& e = effects[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.fileName, "s" + std::to_string(i + 1) + ".wav");
        platform::WavSound wav;
        std::string error;
        // Each effect goes through the WAV encoder and back through the game's parser, so the
        // checks see the bytes the game would load.
        ASSERT_TRUE(platform::ParseWav(EncodeMonoWav(e.samples, EffectRate), wav, error)) << error;
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        const auto [shortest, longest] = lengths.at(e.name);
        EXPECT_GE(wav.Seconds(), shortest);
        EXPECT_LE(wav.Seconds(), longest);
        const AudioStats st = MeasureAudio(wav.samples, 1, wav.sampleRate);
        // Every effect is normalised to the same peak level, within a tenth of a decibel.
        EXPECT_NEAR(st.peakDb, EffectPeakDb, 0.1);
        EXPECT_GT(st.loudestRmsDb, -22.0);  // none is much quieter than the rest
        // A first or last sample under 50 (of 32767) means the sound starts and ends near zero and
        // does not pop.
        EXPECT_LT(std::abs(wav.samples.front()), 50);  // no click at either end
        EXPECT_LT(std::abs(wav.samples.back()), 50);
        EXPECT_LT(std::abs(st.dcOffset), 0.002);
    }
}

TEST(GameSounds, ModulesLoadCleanlyLastTheirTimeAndDoNotClip) {
    for (const ModuleCase& c : Modules) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodeXm(c.make());
        platform::ModulePlayer player;
        ASSERT_TRUE(player.SetFormat(kMusicRate, 2, 16));
        ASSERT_TRUE(player.Load(bytes.data(), bytes.size()));
        // Any load warning fails the check, not just a failed load.
        EXPECT_EQ(player.LoadWarnings(), "");
        const double duration = player.DurationSeconds();
        EXPECT_GE(duration, c.minSeconds);
        EXPECT_LE(duration, c.maxSeconds);
        // Rendering a second past the reported duration lets the next check see whether playback
        // stops where DurationSeconds says.
        const std::vector<int16_t> pcm = Render(player, duration + 1);
        // Samples / 2 gives frames, frames / rate gives seconds; this must agree with the duration
        // within a quarter second.
        EXPECT_NEAR(static_cast<double>(pcm.size()) / 2 / kMusicRate, duration, 0.25);  // ends when it says
        const AudioStats st = MeasureAudio(pcm, 2, kMusicRate);
        EXPECT_EQ(st.clipped, 0u);
        EXPECT_LT(st.peakDb, -1.0);
        EXPECT_GT(st.rmsDb, -30.0);
        // Never silent for long: every 2 s stretch after the first has sound.
        for (size_t f = kMusicRate; f + 2 * kMusicRate < pcm.size() / 2; f += kMusicRate)
            EXPECT_GT(RmsDbOf(pcm, 2, f, 2 * kMusicRate), -45.0) << "quiet at " << f / kMusicRate << " s";
    }
}

TEST(GameSounds, ModulesLoopWithoutAGapOrAClick) {
    for (const ModuleCase& c : Modules) {
        SCOPED_TRACE(c.name);
        const std::string bytes = EncodeXm(c.make());
        platform::ModulePlayer player;
        player.SetFormat(kMusicRate, 2, 16);
        // With the loop flag the player wraps to the start instead of stopping, so the buffer
        // should come back full.
        player.SetFlags(platform::ModulePlayer::LoopFlag);
        ASSERT_TRUE(player.Load(bytes.data(), bytes.size()));
        const double duration = player.DurationSeconds();
        const std::vector<int16_t> pcm = Render(player, duration + 3);
        // A full buffer, three seconds longer than the piece, shows playback went on past the end.
        ASSERT_EQ(pcm.size(), static_cast<size_t>((duration + 3) * kMusicRate) * 2);  // it goes on
        // The frame where the piece ends and restarts; the quarter-second windows either side must
        // both have sound, so the loop has no silent gap.
        const size_t seam = static_cast<size_t>(duration * kMusicRate);
        const double before = RmsDbOf(pcm, 2, seam - kMusicRate / 4, kMusicRate / 4);
        const double after = RmsDbOf(pcm, 2, seam, kMusicRate / 4);
        EXPECT_GT(before, -40.0);
        EXPECT_GT(after, -40.0);
        int largestStep = 0;
        // Compares neighbouring left-channel samples (pcm[f * 2]) 500 frames either side of the
        // seam; a jump of 4000 or more counts as a click.
        for (size_t f = seam - 500; f < seam + 500; ++f)
            largestStep = std::max(largestStep, std::abs(pcm[(f + 1) * 2] - pcm[f * 2]));
        EXPECT_LT(largestStep, 4000);
    }
}

// Building each module and each effect twice must give identical encoded bytes.
TEST(GameSounds, BuildingTwiceGivesTheSameBytes) {
    for (const ModuleCase& c : Modules) EXPECT_EQ(EncodeXm(c.make()), EncodeXm(c.make())) << c.name;
    const std::vector<SoundEffect> first = GameSoundEffects(), second = GameSoundEffects();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(EncodeMonoWav(first[i].samples, EffectRate), EncodeMonoWav(second[i].samples, EffectRate));
}
