// soundcheck: renders the game's modules and sound effects to WAV files for
// listening and prints their level and spectrum figures.
//   soundcheck --sounds DIR [--out DIR]   (--out also gets a spectrogram PNG of each)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/AudioStats.h"
#include "content/audio/Synth.h"
#include "content/audio/WavWriter.h"
#include "platform/ModulePlayer.h"
#include "platform/WavFile.h"
#include "tools/soundcheck/Spectrogram.h"

namespace fs = std::filesystem;
using namespace content::audio;

namespace {

// Every module is rendered at this rate as 16-bit stereo.
constexpr int Rate = 44100;

// Asks for seconds * Rate stereo frames, for example 264600 samples for 3 s, then shrinks the
// vector to the bytes the player actually produced.
std::vector<int16_t> Render(platform::ModulePlayer& player, double seconds) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * Rate) * 2);
    const size_t bytes = player.Render(pcm.data(), pcm.size() * sizeof(int16_t));
    pcm.resize(bytes / sizeof(int16_t));
    return pcm;
}

bool WriteWav(const fs::path& path, const std::vector<int16_t>& pcm, int channels, int rate) {
    std::vector<Samples> split(static_cast<size_t>(channels));
    // Sample i goes to channel i % channels, scaled so 32767 becomes 1.0.
    for (size_t i = 0; i < pcm.size(); ++i) split[i % static_cast<size_t>(channels)].push_back(pcm[i] / 32767.0f);
    const std::string bytes = EncodeWav(split, rate);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The loudness just before and just after the loop point, and the largest
// step between neighbouring samples there: a gap shows as a drop, a click as a step.
void ReportLoop(const std::string& bytes, double duration) {
    platform::ModulePlayer player;
    player.SetFormat(Rate, 2, 16);
    // A second player is used with the loop flag set, so rendering runs past the end through the
    // loop point at `duration`.
    player.SetFlags(platform::ModulePlayer::LoopFlag);
    if (!player.Load(bytes.data(), bytes.size())) return;
    const std::vector<int16_t> pcm = Render(player, duration + 2.0);
    const size_t loopFrame = static_cast<size_t>(duration * Rate);
    // The window is 8820 frames, one fifth of a second on each side of the loop point.
    const size_t window = Rate / 5;
    const double before = RmsDbOf(pcm, 2, loopFrame - window, window);
    const double after = RmsDbOf(pcm, 2, loopFrame, window);
    int step = 0;
    // Only the left channel is compared (every second sample), within 200 frames on each side,
    // stopping at the end of the rendered data.
    for (size_t f = loopFrame - 200; f < loopFrame + 200 && (f + 1) * 2 < pcm.size(); ++f)
        step = std::max(step, std::abs(pcm[(f + 1) * 2] - pcm[f * 2]));
    std::printf("    loop: %.1f dBFS before, %.1f dBFS after the jump; largest step near it %.3f\n", before, after,
                step / 32768.0);
}

void CheckModule(const fs::path& file, const fs::path& out) {
    std::string bytes;
    // A file that cannot be read or loaded prints one line and gets no stats, loop report or
    // output files.
    if (!platform::ReadWholeFile(file.string(), bytes)) {
        std::printf("%s: cannot read\n", file.c_str());
        return;
    }
    platform::ModulePlayer player;
    player.SetFormat(Rate, 2, 16);
    if (!player.Load(bytes.data(), bytes.size())) {
        std::printf("%s: not a module\n", file.c_str());
        return;
    }
    const double duration = player.DurationSeconds();
    std::printf("%s \"%s\": %d channels, %d patterns, %d orders, %d instruments, %zu bytes, warnings: %s\n",
                file.filename().c_str(), player.Title().c_str(), player.ChannelCount(), player.PatternCount(),
                player.OrderCount(), player.InstrumentCount(), bytes.size(),
                player.LoadWarnings().empty() ? "none" : player.LoadWarnings().c_str());
    // Renders one second more than the reported duration.
    const std::vector<int16_t> pcm = Render(player, duration + 1.0);
    std::printf("    %s\n", DescribeStats(MeasureAudio(pcm, 2, Rate)).c_str());
    ReportLoop(bytes, duration);
    if (!out.empty()) {
        // Output file names add "_xm" to the module's stem, and the spectrogram uses 20 columns
        // per second.
        WriteWav(out / (file.stem().string() + "_xm.wav"), pcm, 2, Rate);
        WriteSpectrogram((out / (file.stem().string() + "_xm.png")).string(), pcm, 2, Rate, 20);
    }
}

void CheckEffect(const fs::path& file, const fs::path& out) {
    platform::WavSound sound;
    std::string error;
    if (!platform::LoadWavFile(file.string(), sound, error)) {
        std::printf("%s: %s\n", file.c_str(), error.c_str());
        return;
    }
    std::printf("%-8s %d Hz %d ch %d bit  %s\n", file.filename().c_str(), sound.sampleRate, sound.channels,
                sound.bitsPerSample,
                DescribeStats(MeasureAudio(sound.samples, sound.channels, sound.sampleRate)).c_str());
    if (!out.empty()) {
        // An effect keeps its own file name, rate and channel count, and its spectrogram uses 400
        // columns per second for finer time detail.
        WriteWav(out / file.filename(), sound.samples, sound.channels, sound.sampleRate);
        WriteSpectrogram((out / (file.stem().string() + ".png")).string(), sound.samples, sound.channels,
                         sound.sampleRate, 400);
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path sounds, out;
    // Arguments are read in pairs: an unknown name is skipped together with its value, and a lone
    // last argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--sounds") sounds = argv[i + 1];
        else if (arg == "--out") out = argv[i + 1];
    }
    if (sounds.empty()) {
        std::fprintf(stderr, "usage: soundcheck --sounds DIR [--out DIR]\n");
        return 2;
    }
    if (!out.empty()) fs::create_directories(out);
    // The names are fixed as s1 to s7.wav and 1 to 3.xm; a missing file only prints a line, and
    // the status is 0 whenever --sounds is given.
    for (int i = 1; i <= 7; ++i) CheckEffect(sounds / ("s" + std::to_string(i) + ".wav"), out);
    for (int i = 1; i <= 3; ++i) CheckModule(sounds / (std::to_string(i) + ".xm"), out);
    return 0;
}
