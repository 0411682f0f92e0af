// The mixer behind the sound output, pulled by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Headless.h"
#include "platform/ModulePlayer.h"

using platform::AudioOutput;

namespace {

// Builds a sound of frames × channels interleaved samples, all equal to level, at the given rate
// (the output's own Rate by default), so every output sample can be predicted from the mix
// arithmetic alone.
platform::WavSound Constant(int16_t level, size_t frames, int channels = 1, int rate = AudioOutput::Rate) {
    platform::WavSound s;
    s.sampleRate = rate;
    s.channels = channels;
    s.samples.assign(frames * static_cast<size_t>(channels), level);
    return s;
}

// Renders the given number of output frames into a new buffer of two samples per frame, left then
// right; each call moves the captured output's mixer forward by that many frames.
std::vector<int16_t> Pull(AudioOutput& output, size_t frames) {
    std::vector<int16_t> pcm(frames * 2);
    output.Render(pcm.data(), frames);
    return pcm;
}

}  // namespace

TEST(AudioOutput, LoudVoicesClampInsteadOfWrapping) {
    auto output = AudioOutput::CreateCaptured();
    const auto path = output->CreatePath(platform::AudioPathKind::Stereo, 32);
    const auto loud = output->LoadSegment(Constant(30000, 100));
    const auto low = output->LoadSegment(Constant(-30000, 100));
    // Playing one segment three times gives three voices; 3 × 30000 = 90000 does not fit in
    // int16_t, so the mix must saturate at 32767 and not wrap to a negative value.
    for (int i = 0; i < 3; ++i) output->PlaySegment(loud, path);
    EXPECT_EQ(Pull(*output, 10)[0], 32767);
    // Stopping loud leaves only the quiet voices started next, so the second pull mixes -90000,
    // which is expected at -32767 rather than -32768.
    output->StopSegment(loud);
    for (int i = 0; i < 3; ++i) output->PlaySegment(low, path);
    EXPECT_EQ(Pull(*output, 10)[0], -32767);
}

TEST(AudioOutput, RefusesWhatItCannotDo) {
    auto output = AudioOutput::CreateCaptured();
    const auto path = output->CreatePath(platform::AudioPathKind::Mono, 8);
    const auto segment = output->LoadSegment(Constant(1000, 10));
    // Handles 100 past the ones issued name nothing, so both plays are refused.
    EXPECT_FALSE(output->PlaySegment(segment, path + 100));
    EXPECT_FALSE(output->PlaySegment(segment + 100, path));
    EXPECT_FALSE(output->SetPathVolume(path, 1));  // above 0 dB
    EXPECT_FALSE(output->SetPathVolume(path, -10001));  // below silence
    EXPECT_FALSE(output->SetPathRate(path, -1));
    const auto stream = output->CreateStream(22050, 400, {0, 200}, nullptr);
    const char bytes[8] = {};
    // The stream buffer is 400 bytes: 8 bytes at 392 end exactly at 400 and are accepted, while
    // 396 + 8 = 404 runs past it.
    EXPECT_TRUE(output->WriteStream(stream, 392, bytes, 8));
    EXPECT_FALSE(output->WriteStream(stream, 396, bytes, 8));  // past the end
    // SIZE_MAX - 2 + 8 wraps to 5 in size_t, so a bounds check that only added offset and size
    // would pass; this write must still be refused.
    EXPECT_FALSE(output->WriteStream(stream, SIZE_MAX - 2, bytes, 8));
    output->UnloadSegment(segment);
    // Once unloaded, the old handle no longer plays.
    EXPECT_FALSE(output->PlaySegment(segment, path));
}

TEST(AudioOutput, StereoSoundsFoldToMonoOnAMonoPath) {
    auto output = AudioOutput::CreateCaptured();
    const auto mono = output->CreatePath(platform::AudioPathKind::Mono, 8);
    platform::WavSound sound = Constant(0, 100, 2);
    for (size_t i = 0; i < sound.samples.size(); i += 2) sound.samples[i] = 8000;  // left only
    output->PlaySegment(output->LoadSegment(sound), mono);
    const std::vector<int16_t> pcm = Pull(*output, 10);
    // Left 8000 and right 0 fold to their average, 4000, written to both output sides; the
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(pcm[0], 4000, 2);
    EXPECT_NEAR(pcm[1], 4000, 2);
}

// A sound only a frame or two long, played faster than its length per output
// frame: every repetition it skips over is used up, and it never reads past its end.
struct ShortSoundCase {
    const char* name;
    size_t frames;
    // Counted after the first play, so 2 frames with 3 repeats is 8 source frames; InfiniteRepeats
    // loops for good.
    uint32_t repeats;
    size_t wantSounding;  // output frames that carry the sound
};

class ShortSound : public ::testing::TestWithParam<ShortSoundCase> {};

TEST_P(ShortSound, WrapsWithinItsLength) {
    const ShortSoundCase& c = GetParam();
    auto output = AudioOutput::CreateCaptured();
    const auto path = output->CreatePath(platform::AudioPathKind::Stereo, 32);
    ASSERT_TRUE(output->SetPathRate(path, 200000));  // 4.5 source frames per output frame
    const auto segment = output->LoadSegment(Constant(8000, c.frames, 1, 1000));
    ASSERT_TRUE(output->SetSegmentRepeats(segment, c.repeats));
    ASSERT_TRUE(output->PlaySegment(segment, path));
    // Output frame n reads source position 4.5 n: with 8 source frames, frames 0 and 1 (positions
    // 0 and 4.5) sound and frame 2 (position 9) is already past the end.
    const std::vector<int16_t> pcm = Pull(*output, 4096);
    size_t sounding = 0;
    for (size_t i = 0; i < 4096; ++i) {
        const int16_t want = i < c.wantSounding ? 8000 : 0;
        // Both sides must be exactly 8000 or exactly 0, so a read past the end or a gap between
        // repetitions shows up as a wrong sample.
        ASSERT_EQ(pcm[i * 2], want) << "frame " << i;
        ASSERT_EQ(pcm[i * 2 + 1], want) << "frame " << i;
        sounding += pcm[i * 2] != 0 ? 1 : 0;
    }
    EXPECT_EQ(sounding, c.wantSounding);
    // Each segment with a finite count has finished within 4096 frames; only the looping one is
    // still playing.
    EXPECT_EQ(output->IsSegmentPlaying(segment), c.repeats == AudioOutput::InfiniteRepeats);
}

// gtest prints a failing case by its name instead of its raw bytes.
void PrintTo(const ShortSoundCase& c, std::ostream* os) { *os << c.name; }

// The last argument names each instance after its case, so a failure reports, for example,
// two_frames_three_repeats.
INSTANTIATE_TEST_SUITE_P(
    AudioOutput, ShortSound,
    ::testing::Values(ShortSoundCase{"two_frames_looping", 2, AudioOutput::InfiniteRepeats, 4096},
                      ShortSoundCase{"two_frames_three_repeats", 2, 3, 2},  // 8 frames: output 0 and 1
                      ShortSoundCase{"one_frame_ten_repeats", 1, 10, 3},  // 11 frames: output 0, 1, 2
                      ShortSoundCase{"one_frame_once", 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioOutput, StreamsReportEachRefillPointAsTheCursorPassesIt) {
    auto output = AudioOutput::CreateCaptured();
    std::vector<int> reached;
    // 100 frames at 22050 Hz, refill points at frames 0 and 50: each 100 output frames.
    const auto stream = output->CreateStream(22050, 400, {0, 200}, [&](int k) { reached.push_back(k); });
    // Pulling before PlayStream must neither move the stream's cursor nor fire its callback.
    Pull(*output, 150);
    EXPECT_TRUE(reached.empty());  // not playing yet
    output->PlayStream(stream);
    // Refill points 200 bytes and 100 output frames apart put the first crossing at output frame
    // 100, so 99 frames stop one short.
    Pull(*output, 99);
    EXPECT_TRUE(reached.empty());
    // The 100th output frame reaches byte 200, the second refill point, and the callback receives
    // its index, 1.
    Pull(*output, 1);
    EXPECT_EQ(reached, (std::vector<int>{1}));
    // The next 100 frames wrap the cursor round to byte 0, which reports index 0.
    Pull(*output, 100);
    EXPECT_EQ(reached, (std::vector<int>{1, 0}));
    output->StopStream(stream);
    Pull(*output, 500);
    EXPECT_EQ(reached.size(), 2u);  // stopped: the cursor keeps its place
    output->PlayStream(stream);
    // Resumed from byte 0, where the wrap left it, the next 100 frames reach byte 200 again and
    // report 1 once more.
    Pull(*output, 100);
    EXPECT_EQ(reached, (std::vector<int>{1, 0, 1}));
}

TEST(AudioOutput, HeadlessGetsASilentOutputThatKeepsNoVoices) {
    const bool wasHeadless = platform::IsHeadless();
    // Headless mode is set only around OpenDefault and then put back, so later tests in the
    // process keep their own setting.
    platform::SetHeadless(true);
    auto output = AudioOutput::OpenDefault();
    platform::SetHeadless(wasHeadless);
    EXPECT_FALSE(output->HasDevice());
    const auto path = output->CreatePath(platform::AudioPathKind::Stereo, 32);
    const auto segment = output->LoadSegment(Constant(1000, 10));
    // The headless output accepts the play and reports success, yet keeps no voice and says the
    // segment is not playing.
    EXPECT_TRUE(output->PlaySegment(segment, path));
    EXPECT_EQ(output->VoiceCount(), 0u);
    EXPECT_FALSE(output->IsSegmentPlaying(segment));
}

TEST(ModulePlayer, RefusesDataThatIsNotAModule) {
    platform::ModulePlayer player;
    // The text opens like a module's signature but nothing follows it, so Load must refuse it
    // rather than read on.
    const std::string junk = "Extended Module: nothing follows";
    EXPECT_FALSE(player.Load(junk.data(), junk.size()));
    EXPECT_FALSE(player.Load(nullptr, 0));
    char buffer[64];
    // With nothing loaded, Render produces 0 bytes.
    EXPECT_EQ(player.Render(buffer, sizeof buffer), 0u);
    // Of the three formats tried, only 2 channels of 16 bits is accepted, and a format can be set
    // even though no module has loaded.
    EXPECT_FALSE(player.SetFormat(22050, 2, 8));
    EXPECT_FALSE(player.SetFormat(22050, 6, 16));
    EXPECT_TRUE(player.SetFormat(22050, 2, 16));
}
