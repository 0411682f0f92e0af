// Sound effects on audio paths, heard through a captured mixer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioTestFiles.h"
#include "engine/ZorvaSound3D.h"
#include "support/FakeClock.h"

namespace {

constexpr int kOutputRate = platform::AudioOutput::Rate;

class Sound3DTest : public ::testing::Test {
protected:
    Sound3DTest() : output(platform::AudioOutput::CreateCaptured()), sound3D(clock, output) {
        TAudioPathListItem& path = sound3D.AudioPathList.Add();
        path.Name = "path";
        path.AudioPathType = aptStereo;
        path.Channels = 32;
        sound3D.CreateAudioPaths();
        sound3D.OnError = [this](const TZorvaError& error) { errors.push_back(error); };
        coin = &AddSound("coin", folder.WriteLevel("coin.wav", 0.25f, kOutputRate, kOutputRate));
    }

    TSoundListItem& AddSound(const std::string& name, const std::string& file) {
        TSoundListItem& sound = sound3D.SoundList.Add();
        sound.Name = name;
        sound.SetFileName(file);
        return sound;
    }

    // Renders `frames` frames and returns the left channel of the last one.
    int RenderLevel(size_t frames) {
        std::vector<int16_t> pcm(frames * 2);
        output->Render(pcm.data(), frames);
        return pcm[pcm.size() - 2];
    }

    TAudioPathListItem& Path() { return sound3D.AudioPathList.Items(0); }

    AudioTestFolder folder;
    FakeClock clock;
    std::shared_ptr<platform::AudioOutput> output;
    TZorvaSound3D sound3D;
    std::vector<TZorvaError> errors;
    TSoundListItem* coin = nullptr;
};

int Level(double amplitude) { return static_cast<int>(std::lround(amplitude * 32767)); }

}  // namespace

TEST_F(Sound3DTest, OverlappingPlaysMixAndStopEndsThemAll) {
    EXPECT_EQ(coin->Play(), &Path());
    EXPECT_NEAR(RenderLevel(441), Level(0.25), 2);
    coin->Play();  // 10 ms later: both sound
    EXPECT_NEAR(RenderLevel(441), Level(0.5), 2);
    EXPECT_EQ(output->VoiceCount(), 2u);
    coin->Stop();
    EXPECT_EQ(RenderLevel(441), 0);
    EXPECT_EQ(Path().CurrentSound, nullptr);
}

TEST_F(Sound3DTest, APlayChangesThePathVolumeForInstancesStillSounding) {
    TSoundListItem& quiet = AddSound("quiet", folder.WriteLevel("quiet.wav", 0.25f, kOutputRate, kOutputRate));
    quiet.Volume = 75;  // -25 dB
    coin->Play();
    EXPECT_NEAR(RenderLevel(100), Level(0.25), 2);
    quiet.Play();
    EXPECT_NEAR(RenderLevel(100), Level(0.5 * std::pow(10.0, -25.0 / 20)), 2);
}

TEST_F(Sound3DTest, VolumeBecomesHundredthsOfADecibelClamped) {
    const std::pair<int, int32_t> cases[] = {{100, 0}, {75, -2500}, {50, -5000}, {0, -10000}, {150, 0}, {-5, -10000}};
    for (const auto& [volume, attenuation] : cases) {
        Path().SetVolume(volume);
        EXPECT_EQ(Path().Attenuation(), attenuation) << volume;
    }
    coin->Volume = 0;
    coin->Play();
    EXPECT_EQ(RenderLevel(100), 0);  // silence, not merely quiet
}

TEST_F(Sound3DTest, RateZeroPlaysAtTheFilesOwnRate) {
    // 0.1 s at 22050 Hz: over after 4410 output frames at its own rate, 2205 at double rate.
    TSoundListItem& tone = AddSound("tone", folder.WriteLevel("tone.wav", 0.25f, 2205, 22050));
    EXPECT_EQ(Path().Frequency(), 22050);
    struct Case {
        int32_t frequency;
        size_t framesAudible;
    };
    for (const Case c : {Case{0, 4410}, Case{44100, 2205}}) {
        tone.Frequency = c.frequency;
        tone.Play();
        EXPECT_EQ(Path().Frequency(), c.frequency);
        EXPECT_NE(RenderLevel(c.framesAudible - 10), 0) << c.frequency;
        EXPECT_EQ(RenderLevel(20), 0) << c.frequency;
        EXPECT_FALSE(output->IsSegmentPlaying(1));
    }
}

TEST_F(Sound3DTest, ANewPathRunsAtItsNative22050HzUntilARateIsSet) {
    // 10 ms at 44100 Hz: at the path's unchanged 22050 Hz it lasts 20 ms.
    TSoundListItem& tick = AddSound("tick", folder.WriteLevel("tick.wav", 0.25f, 441, kOutputRate));
    tick.Frequency = 22050;
    tick.Play();
    EXPECT_NE(RenderLevel(870), 0);
    EXPECT_EQ(RenderLevel(20), 0);
}

TEST_F(Sound3DTest, RepeatsAndLoopLengthenThePlay) {
    TSoundListItem& tone = AddSound("tone", folder.WriteLevel("tone.wav", 0.25f, 441, kOutputRate));
    tone.SetRepeatCount(2);
    tone.Play();
    EXPECT_NE(RenderLevel(3 * 441 - 2), 0);
    EXPECT_EQ(RenderLevel(4), 0);
    tone.SetLoop(true);
    tone.Play();
    EXPECT_NE(RenderLevel(100 * 441), 0);
    tone.Stop();
    EXPECT_EQ(RenderLevel(10), 0);
}

TEST_F(Sound3DTest, APathStaysBusyFor250msAfterAPlayEvenWhenTheSoundIsShorter) {
    TSoundListItem& tick = AddSound("tick", folder.WriteLevel("tick.wav", 0.25f, 441, kOutputRate));  // 10 ms
    tick.Play();
    RenderLevel(kOutputRate / 10);
    clock.Advance(249'000);
    EXPECT_TRUE(Path().IsBusy());
    clock.Advance(2'000);
    EXPECT_FALSE(Path().IsBusy());
    EXPECT_EQ(Path().CurrentSound, nullptr);
    // A long sound keeps it busy past the grace, as long as it sounds.
    coin->Play();
    clock.Advance(500'000);
    EXPECT_TRUE(Path().IsBusy());
}

TEST_F(Sound3DTest, PooledPathsAreUsedInRotationAndTheLastWhenAllAreBusy) {
    for (TAudioPathType type : {aptStereo, aptStereo, aptMono}) {
        TAudioPathListItem& path = sound3D.AudioPathList.Add();
        path.AudioPathType = type;
        path.Pool = true;
        path.Create();
    }
    // Paths: 0 unpooled stereo, 1 and 2 pooled stereo, 3 pooled mono.
    coin->AudioPathPool = appStereo;
    const auto index = [&](TAudioPathListItem* p) { return sound3D.AudioPathList.IndexOf(p); };
    EXPECT_EQ(index(coin->Play()), 1);
    EXPECT_EQ(index(coin->Play()), 2);
    // Both busy: the search runs 3, 0, 1, 2 from the cursor and takes the last match.
    EXPECT_EQ(index(coin->Play()), 2);
    clock.Advance(2'000'000);
    coin->Stop();
    EXPECT_EQ(index(coin->Play()), 1);  // free again: the first after the cursor

    coin->AudioPathPool = app3D;  // no pooled 3D path: nothing plays, no error
    EXPECT_EQ(coin->Play(), nullptr);
    EXPECT_EQ(coin->LastPath, nullptr);
}

TEST_F(Sound3DTest, FindIsExactAndMissingFilesReportTheirMessage) {
    EXPECT_EQ(sound3D.SoundList.Find("coin"), coin);
    EXPECT_EQ(sound3D.SoundList.Find("Coin"), nullptr);
    TSoundListItem& missing = AddSound("missing", "Sounds\\nothere.wav");
    EXPECT_EQ(missing.Play(), nullptr);
    EXPECT_EQ(errors, (std::vector<TZorvaError>{
                          {TZorvaErrorKind::Sound, "Error loading sound: Sounds\\nothere.wav", "missing"}}));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_EQ(missing.LastPath, nullptr);
    // An index outside the path list is a fault of the program, not of the sound.
    coin->AudioPathIndex = 5;
    EXPECT_THROW(coin->Play(), std::out_of_range);
}

// A path the output cannot make: the message keeps its first sentence and
// gives the output's reason; the paths after it are not made, and sounds on
// it play nothing.
TEST(Sound3DPaths, APathTheOutputRefusesIsReportedWithTheReason) {
    FakeClock clock;
    TZorvaSound3D sound3D(clock, platform::AudioOutput::CreateCaptured());
    std::vector<TZorvaError> errors;
    sound3D.OnError = [&errors](const TZorvaError& error) { errors.push_back(error); };
    TAudioPathListItem& broken = sound3D.AudioPathList.Add();
    broken.Name = "path";
    broken.Channels = 0;
    TAudioPathListItem& after = sound3D.AudioPathList.Add();
    EXPECT_FALSE(sound3D.CreateAudioPaths());
    EXPECT_EQ(errors, (std::vector<TZorvaError>{{TZorvaErrorKind::AudioPath,
                                                 "Failed to create standard audio path.\n"
                                                 "an audio path needs at least one channel, not 0",
                                                 "path"}}));
    EXPECT_FALSE(broken.Created());
    EXPECT_FALSE(after.Created());
    broken.Channels = 32;
    EXPECT_TRUE(sound3D.CreateAudioPaths());
    EXPECT_TRUE(after.Created());
}

TEST_F(Sound3DTest, PositionalPathsFadeWithDistanceAndPanSideways) {
    TAudioPathListItem& positional = sound3D.AudioPathList.Add();
    positional.AudioPathType = apt3D;
    positional.Create();
    coin->AudioPathIndex = 1;
    coin->SoundPositionX = 4;  // four units to the right
    coin->Play();
    std::vector<int16_t> pcm(200);
    output->Render(pcm.data(), 100);
    EXPECT_EQ(pcm[198], 0);  // left
    EXPECT_NEAR(pcm[199], Level(0.25 / 4), 2);  // right
}

TEST(Sound3DSilent, WorksWithoutADevice) {
    AudioTestFolder folder;
    FakeClock clock;
    TZorvaSound3D sound3D(clock, platform::AudioOutput::CreateSilent());
    sound3D.AudioPathList.Add().AudioPathType = aptStereo;
    sound3D.CreateAudioPaths();
    TSoundListItem& s = sound3D.SoundList.Add();
    s.SetFileName(folder.WriteLevel("a.wav", 0.5f, 100, 22050));
    EXPECT_NE(s.Play(), nullptr);
    clock.Advance(300'000);
    EXPECT_FALSE(sound3D.AudioPathList.Items(0).IsBusy());
    EXPECT_EQ(sound3D.Output().VoiceCount(), 0u);
}
