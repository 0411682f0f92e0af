// Music modules streamed by their refill threads, heard through a captured mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "content/audio/Score.h"
#include "content/audio/Synth.h"
#include "content/audio/XmWriter.h"
#include "engine/AudioTestFiles.h"
#include "engine/ZorvaSound3D.h"
#include "support/FakeClock.h"

using namespace content::audio;

namespace {

constexpr size_t kFramesASecond = platform::AudioOutput::Rate;

// A pure looping sine, tuned so that each note sounds at its pitch.
XmInstrument Sine() {
    XmInstrument ins;
    ins.name = "sine";
    for (int i = 0; i < 64; ++i) ins.sample.data.push_back(static_cast<int16_t>(12000 * std::sin(2 * Pi * i / 64)));
    ins.sample.loop = XmLoop::Forward;
    ins.sample.loopLength = 64;
    TuneSample(ins.sample, 64 * 440.0, 440.0);
    return ins;
}

// 64 rows of 120 ms: A4 until row 24 (2.88 s), then A6 to the end (7.68 s).
std::string TwoPartModule(int lowNote = 69, int highNote = 93) {
    Score s(2, 64);
    s.Note(0, 0, lowNote, 1, 64);
    s.Note(0, 24, highNote, 1, 64);
    return EncodeXm(s.Build("test", 6, 125, {Sine()}));
}

// 32 rows of 60 ms: 1.92 s.
std::string ShortModule() {
    Score s(2, 32);
    s.Note(0, 0, 69, 1, 64);
    return EncodeXm(s.Build("short", 3, 125, {Sine()}, 32));
}

// Amplitude of the left channel near one frequency: Goertzel over blocks of
// 1024 frames (43 Hz wide, so the tracker's slight detuning does not matter).
double EnergyAt(const std::vector<int16_t>& pcm, double frequency) {
    constexpr size_t Block = 1024;
    const double w = 2 * Pi * frequency / platform::AudioOutput::Rate;
    double total = 0;
    size_t blocks = 0;
    for (size_t start = 0; start + Block * 2 <= pcm.size(); start += Block * 2, ++blocks) {
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < Block; ++i) {
            const double s0 = pcm[start + i * 2] + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        total += 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2)) / Block;
    }
    return blocks ? total / static_cast<double>(blocks) : 0;
}

class ModListTest : public ::testing::Test {
protected:
    ModListTest() : output(platform::AudioOutput::CreateCaptured()), sound3D(clock, output) {}

    TModListItem& AddModule(const std::string& name, const std::string& bytes, bool loop) {
        TModListItem& item = sound3D.ModList.Add();
        item.Name = name;
        item.SetFileName(folder.Write(name + ".xm", bytes));
        item.SetLoop(loop);
        return item;
    }

    // Renders whole seconds. The buffer's refill points fall on second
    // boundaries, so after each second the given modules' threads have one
    // refill to do; this waits for it (a synchronisation, not a timing check).
    std::vector<int16_t> PlaySeconds(int seconds, std::vector<TModListItem*> items) {
        std::vector<int16_t> pcm(kFramesASecond * 2);
        for (int s = 0; s < seconds; ++s) {
            std::vector<uint64_t> before;
            for (TModListItem* item : items) before.push_back(item->RefillCount());
            output->Render(pcm.data(), kFramesASecond);
            for (size_t i = 0; i < items.size(); ++i) WaitForRefill(*items[i], before[i] + 1);
        }
        return pcm;  // the last second
    }

    static void WaitForRefill(const TModListItem& item, uint64_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (item.RefillCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(item.RefillCount(), count) << "the refill thread did not answer";
    }

    AudioTestFolder folder;
    FakeClock clock;
    std::shared_ptr<platform::AudioOutput> output;
    TZorvaSound3D sound3D;
};

}  // namespace

// The first device buffer after Play, rendered at once.
std::vector<int16_t> FirstBuffer(platform::AudioOutput& output) {
    std::vector<int16_t> pcm(platform::AudioOutput::DeviceFrames * 2);
    output.Render(pcm.data(), platform::AudioOutput::DeviceFrames);
    return pcm;
}

TEST_F(ModListTest, PlayIsHeardWithinTheFirstAudioBuffer) {
    TModListItem& music = AddModule("music", TwoPartModule(), true);
    music.Play();
    EXPECT_TRUE(music.Loaded());
    EXPECT_EQ(ModPlugPlayerCount(), 1);
    // Both halves are filled by Play itself: no cleared buffer to wait through.
    const std::vector<int16_t> first = FirstBuffer(*output);
    EXPECT_GT(EnergyAt(first, 440), 100.0);
    EXPECT_GT(EnergyAt(first, 440), 20 * EnergyAt(first, 1760));  // one short block: some leakage
    const std::vector<int16_t> rest = PlaySeconds(1, {&music});  // the module's first second
    EXPECT_GT(EnergyAt(rest, 440), 100 * EnergyAt(rest, 1760));
    EXPECT_GT(EnergyAt(rest, 440), 100.0);
}

TEST_F(ModListTest, StopThenPlayResumesWhereItStoppedWithoutAGap) {
    TModListItem& music = AddModule("music", TwoPartModule(), true);
    music.Play();
    PlaySeconds(3, {&music});  // the module's first three seconds have sounded
    music.Stop();
    EXPECT_TRUE(music.Paused());
    EXPECT_FALSE(output->IsStreamPlaying(1));
    std::vector<int16_t> stopped(kFramesASecond * 2);
    output->Render(stopped.data(), kFramesASecond);
    EXPECT_TRUE(std::all_of(stopped.begin(), stopped.end(), [](int16_t v) { return v == 0; }));
    music.Play();
    EXPECT_FALSE(music.Paused());
    // At once the module's fourth second (A6), not its start (A4) and not silence.
    const std::vector<int16_t> resumed = FirstBuffer(*output);
    EXPECT_GT(EnergyAt(resumed, 1760), 100.0);
    EXPECT_GT(EnergyAt(resumed, 1760), 20 * EnergyAt(resumed, 440));
    const std::vector<int16_t> later = PlaySeconds(1, {&music});
    EXPECT_GT(EnergyAt(later, 1760), 100 * EnergyAt(later, 440));
}

TEST_F(ModListTest, ANonLoopingModuleStopsItselfAtItsEnd) {
    TModListItem& music = AddModule("short", ShortModule(), false);
    music.Play();
    EXPECT_FALSE(music.Paused());
    // Play rendered the song's first two seconds, the first refill its short
    // tail, and the second finds nothing left.
    const std::vector<int16_t> first = PlaySeconds(1, {&music});
    EXPECT_GT(EnergyAt(first, 440), 100.0);
    EXPECT_FALSE(music.Paused());
    PlaySeconds(1, {&music});
    EXPECT_TRUE(music.Paused());
    EXPECT_FALSE(output->IsStreamPlaying(1));
    // Played again at its end, it has nothing to give and stays stopped.
    music.Play();
    EXPECT_TRUE(music.Paused());
    EXPECT_FALSE(output->IsStreamPlaying(1));
}

TEST_F(ModListTest, TwoModulesMix) {
    TModListItem& low = AddModule("low", TwoPartModule(69, 69), true);
    TModListItem& high = AddModule("high", TwoPartModule(93, 93), true);
    low.Play();
    high.Play();
    const std::vector<int16_t> pcm = PlaySeconds(3, {&low, &high});
    EXPECT_GT(EnergyAt(pcm, 440), 100.0);
    EXPECT_GT(EnergyAt(pcm, 1760), 100.0);
}

TEST_F(ModListTest, StopAndUnloadWakeTheRefillThreadInsteadOfLettingItWaitOut) {
    TModListItem& music = AddModule("music", TwoPartModule(), true);
    // A wait for buffer events that no run could sit out: Unload can only come
    // back because Stop and the end of the thread wake the waiting thread.
    music.EventWait = std::chrono::hours(24);
    music.Play();
    PlaySeconds(1, {&music});
    music.Stop();
    music.Stop();  // pauses do not count: one Play resumes
    auto unloaded = std::async(std::launch::async, [&music] { music.Unload(); });
    // A guard against a hang, not a speed check: a woken thread ends at once.
    if (unloaded.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "Unload did not return: the refill thread sleeps out its wait";
        std::fflush(nullptr);
        std::_Exit(1);  // the stuck thread cannot be cleaned up
    }
    unloaded.get();
    EXPECT_FALSE(music.Loaded());
    EXPECT_EQ(ModPlugPlayerCount(), 0);
    // Loaded again on the next Play, which resumes after any number of Stops.
    music.Play();
    EXPECT_FALSE(music.Paused());
}

TEST_F(ModListTest, AMissingOrBrokenFilePlaysSilently) {
    TModListItem& missing = sound3D.ModList.Add();
    missing.SetFileName("Sounds\\none.xm");
    TModListItem& broken = AddModule("broken", "Extended Module: but nothing else", true);
    missing.Play();
    broken.Play();
    // Play finds nothing to render, so neither starts.
    EXPECT_TRUE(missing.Paused());
    EXPECT_TRUE(broken.Paused());
    EXPECT_FALSE(output->IsStreamPlaying(1));
    std::vector<int16_t> pcm(kFramesASecond * 2);
    output->Render(pcm.data(), kFramesASecond);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](int16_t v) { return v == 0; }));
    EXPECT_EQ(sound3D.ModList.Find("broken"), &broken);
    EXPECT_EQ(sound3D.ModList.Find("Broken"), nullptr);
}
