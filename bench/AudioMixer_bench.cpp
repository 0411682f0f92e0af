// Cost of the sound output: mixing 32 effect voices and two music streams,
// and rendering the two music modules that feed those streams.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/audio/Music.h"
#include "content/audio/XmWriter.h"
#include "platform/AudioOutput.h"
#include "platform/ModulePlayer.h"

namespace {

constexpr size_t BlockFrames = platform::AudioOutput::DeviceFrames;
constexpr size_t SecondFrames = platform::AudioOutput::Rate;

platform::WavSound Tone(int rate, int channels, double seconds) {
    platform::WavSound s;
    s.sampleRate = rate;
    s.channels = channels;
    const size_t frames = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
        s.samples.push_back(static_cast<int16_t>(3000 * std::sin(0.05 * static_cast<double>(i))));
    return s;
}

// Per cent of one core that one second of audio costs in real time.
void ReportCoreShare(benchmark::State& state) {
    state.counters["core_%"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One second of output, pulled in device-sized blocks.
void MixerSecond(benchmark::State& state) {
    auto output = platform::AudioOutput::CreateCaptured();
    const auto path = output->CreatePath(platform::AudioPathKind::Stereo, 32);
    output->SetPathVolume(path, -600);
    // Effects at 44100 and 22050 Hz (the latter resampled), looping so all 32 stay alive.
    for (int v = 0; v < 32; ++v) {
        const auto segment = output->LoadSegment(Tone(v % 2 ? 22050 : 44100, 1, 0.5));
        output->SetSegmentRepeats(segment, platform::AudioOutput::InfiniteRepeats);
        output->PlaySegment(segment, path);
    }
    for (int m = 0; m < 2; ++m) {
        const auto stream = output->CreateStream(22050, 176400, {0, 88200}, [](int) {});
        output->PlayStream(stream);
    }
    std::vector<int16_t> block(BlockFrames * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < SecondFrames; done += BlockFrames) output->Render(block.data(), BlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = static_cast<double>(output->VoiceCount());
    ReportCoreShare(state);
}
BENCHMARK(MixerSecond)->Unit(benchmark::kMillisecond);

// One second of the menu and play modules, rendered as the refill threads do.
void TwoModulesSecond(benchmark::State& state) {
    const std::string menu = content::audio::EncodeXm(content::audio::MenuTheme());
    const std::string play = content::audio::EncodeXm(content::audio::PlayTheme());
    platform::ModulePlayer players[2];
    players[0].Load(menu.data(), menu.size());
    players[1].Load(play.data(), play.size());
    std::vector<char> half(88200);
    for (platform::ModulePlayer& p : players) {
        p.SetFormat(22050, 2, 16);
        p.SetFlags(platform::ModulePlayer::LoopFlag);
    }
    for (auto _ : state)
        for (platform::ModulePlayer& p : players) benchmark::DoNotOptimize(p.Render(half.data(), half.size()));
    ReportCoreShare(state);
}
BENCHMARK(TwoModulesSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
