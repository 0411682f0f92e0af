// The game's own music modules, cut short and damaged: each plays or stays
// silent, its refill thread keeps answering, and Unload ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/AudioTestFiles.h"
#include "engine/ZorvaSound3D.h"
#include "platform/GameFiles.h"
#include "support/FakeClock.h"

namespace {

// One second of frames at the output's rate; PlayOneSecond renders exactly this many frames into a
// stereo buffer of two samples per frame.
constexpr size_t SecondFrames = platform::AudioOutput::Rate;

// Pairs the name that ends up in the test's name with a function that takes the shipped module's
// bytes and returns the damaged copy.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

// Keeps at most `size` bytes, so a cut past the end changes nothing: asking for 336 bytes of a
// 200-byte file keeps all 200.
std::string Truncated(std::string bytes, size_t size) {
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// Overwrites the 16-bit little-endian word at `offset` (header fields: song
// length, channel, pattern and instrument counts).
std::string Word(std::string bytes, size_t offset, uint16_t value) {
    // A file already cut shorter than the field is returned unchanged, so this damage never
    // lengthens the file.
    if (bytes.size() >= offset + 2) {
        // Low byte first: 0x1234 is stored as {0x34, 0x12}.
        const char word[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
        bytes.replace(offset, 2, word, 2);
    }
    return bytes;
}

// Flips the bits of every `step`-th byte after `from`.
std::string Scrambled(std::string bytes, size_t from, size_t step) {
    std::vector<unsigned char> b(bytes.begin(), bytes.end());
    // With from 80 and step 3 the bytes at 80, 83, 86 and so on are changed; a `from` past the end
    // changes nothing.
    for (size_t i = from; i < b.size(); i += step) b[i] ^= 0x5A;
    return std::string(b.begin(), b.end());
}

// Replaces everything after `from` with noise of the same length.
std::string Noise(std::string bytes, size_t from) {
    // Nothing lies after `from`, so there is nothing to replace.
    if (from >= bytes.size()) return bytes;
    // A fixed seed gives the same noise on every run, so a failing case fails again the same way.
    std::mt19937 random(7);
    std::string noise(bytes.size() - from, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The replacement has the same length as what it replaces, so the file keeps its size.
    return bytes.replace(from, noise.size(), noise);
}

const std::vector<Damage>& Damages() {
    // Built once, on the first call, and never changed afterwards; Case::damage and the test-name
    // generator both index into it, so its order fixes each case's name.
    static const std::vector<Damage> damages = {
        {"empty", [](std::string b) { return Truncated(std::move(b), 0); }},
        {"inside_the_id", [](std::string b) { return Truncated(std::move(b), 17); }},
        {"inside_the_header", [](std::string b) { return Truncated(std::move(b), 70); }},
        {"header_only", [](std::string b) { return Truncated(std::move(b), 336); }},
        {"a_tenth", [](std::string b) { return Truncated(b, b.size() / 10); }},
        {"half", [](std::string b) { return Truncated(b, b.size() / 2); }},
        {"last_byte_missing", [](std::string b) { return Truncated(b, b.size() - 1); }},
        {"song_length_huge", [](std::string b) { return Word(std::move(b), 64, 0xFFFF); }},
        {"no_channels", [](std::string b) { return Word(std::move(b), 68, 0); }},
        {"many_channels", [](std::string b) { return Word(std::move(b), 68, 0xFFFF); }},
        {"many_patterns", [](std::string b) { return Word(std::move(b), 70, 0xFFFF); }},
        {"many_instruments", [](std::string b) { return Word(std::move(b), 72, 0xFFFF); }},
        {"order_table_scrambled", [](std::string b) { return Scrambled(std::move(b), 80, 3); }},
        {"patterns_scrambled", [](std::string b) { return Scrambled(std::move(b), 336, 101); }},
        {"noise_after_the_header", [](std::string b) { return Noise(std::move(b), 336); }},
    };
    return damages;
}

// `damage` is an index into Damages(), not a copy of the damage itself.
struct Case {
    std::string module;  // "1".."3"
    size_t damage;
};

// Every shipped module crossed with every damage: three modules times fifteen damages gives 45
// cases.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* module : {"1", "2", "3"})
        for (size_t d = 0; d < Damages().size(); ++d) cases.push_back({module, d});
    return cases;
}

class DamagedModule : public ::testing::TestWithParam<Case> {
protected:
    // The members are built in declaration order, so clock and output already exist when sound3D
    // receives them; moving sound3D above them would hand it unbuilt objects.
    DamagedModule() : output(platform::AudioOutput::CreateCaptured()), sound3D(clock, output) {}

    // Renders one second, then waits until the refill thread has taken it or
    // the module has stopped itself; false when neither happens.
    bool PlayOneSecond(TModListItem& music) {
        std::vector<int16_t> pcm(SecondFrames * 2);
        // The count is read before rendering, so only a refill that follows this render makes it
        // rise.
        const uint64_t before = music.RefillCount();
        output->Render(pcm.data(), SecondFrames);
        // Twenty seconds bounds the wait, so a refill thread that has stopped answering fails the
        // case instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // A paused module counts as an answer, because a module that has stopped itself never
            // refills again.
            if (music.RefillCount() > before || music.Paused()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    AudioTestFolder folder;
    FakeClock clock;
    std::shared_ptr<platform::AudioOutput> output;
    TZorvaSound3D sound3D;
};

TEST_P(DamagedModule, PlaysOrStaysSilentAndUnloads) {
    // The undamaged module is read from the game's run folder; when it has not been built, the
    // case is skipped rather than failed.
    const std::string shipped =
        (std::filesystem::path(TIDEWICK_RUN_DIR) / "Sounds" / (GetParam().module + ".xm")).string();
    std::string bytes;
    if (!platform::ReadWholeFile(shipped, bytes)) GTEST_SKIP() << "game data not built";
    const Damage& damage = Damages()[GetParam().damage];

    // The item is owned by ModList; the test holds only a reference to it.
    TModListItem& music = sound3D.ModList.Add();
    music.Name = "music";
    music.SetFileName(folder.Write("music.xm", damage.apply(bytes)));
    music.SetLoop(true);
    ASSERT_TRUE(music.Play());  // damage is silence, not a failure
    // Each of four seconds must be taken by the refill thread or end in a pause, for every damage,
    // including an empty file.
    for (int second = 0; second < 4; ++second) ASSERT_TRUE(PlayOneSecond(music)) << "second " << second;
    // Stopped and played again, as a change of screen does.
    music.Stop();
    // Play's result is not checked here; the one-second check that follows must still see a refill
    // or a pause.
    music.Play();
    ASSERT_TRUE(PlayOneSecond(music));
    // After Unload no ModPlug player may remain from any of the plays, on top of the item
    // reporting itself unloaded.
    music.Unload();
    EXPECT_FALSE(music.Loaded());
    EXPECT_EQ(ModPlugPlayerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedModule, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // For example "module2_half"; the damage names use only letters and
                             // underscores, which keeps every generated test name valid.
                             return "module" + info.param.module + "_" + Damages()[info.param.damage].name;
                         });

}  // namespace
