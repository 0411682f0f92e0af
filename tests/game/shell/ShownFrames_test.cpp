// The drawing savings change nothing a player sees: with frames left out at
// the display's rate, opaque pictures copied instead of blended, textures
// stored at their pictures' sizes and only the changed cells of a frame drawn
// again, each saving alone and all together, every
// frame that is shown is, bit for bit, the frame that drawing every frame with
// blending and power-of-two textures gives at the same tick, on every kind of screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/ConfigFile.h"
#include "support/GameHarness.h"
#include "support/SanitizerBuild.h"

namespace {

constexpr int kVkEscape = 27, kVkRight = 39;

// One stretch of the session: what the player does, then how long it runs and where it must be.
struct Step {
    const char* name;
    std::function<void(GameHarness&)> act;
    int ticks;
    int state;
};

void ClickAt(GameHarness& h, int x, int y) {
    h.MouseMove(x, y);
    h.RunTicks(4);
    h.Click(x, y);
}

// A sanitizer build stays a shorter while on each screen (every screen is
// still drawn and every saving still used); the logo and the level intro take
// their own time.
constexpr int Stay(int ticks) { return kSanitizerBuild ? ticks / 4 : ticks; }

const std::vector<Step>& Session() {
    // clang-format off
    static const std::vector<Step> steps = {
        {"logo", [](GameHarness&) {}, 300, gsLogo},
        {"main menu", [](GameHarness&) {}, 300, gsMainMenu},
        {"options", [](GameHarness& h) { ClickAt(h, 540, 204); }, Stay(150), gsOptions},
        {"help", [](GameHarness& h) { h.PressKey(kVkEscape); h.RunTicks(30); ClickAt(h, 540, 247); }, Stay(150),
         gsHelp},
        {"high scores", [](GameHarness& h) { h.PressKey(kVkEscape); h.RunTicks(30); ClickAt(h, 540, 290); },
         Stay(150), gsHiScores},
        {"level groups", [](GameHarness& h) { h.PressKey(kVkEscape); h.RunTicks(30); ClickAt(h, 570, 170); },
         Stay(150), gsLevelSelect},
        {"play", [](GameHarness& h) { ClickAt(h, 126, 141); h.RunTicks(400); h.KeyDown(kVkRight); }, Stay(200),
         gsPlaying},
        {"pause", [](GameHarness& h) { h.KeyUp(kVkRight); h.PressKey('P'); }, Stay(60), gsPause},
        {"goodbye", [](GameHarness& h) { h.Form().ChangeState(gsExitScreen); }, Stay(200), gsExitScreen},
    };
    // clang-format on
    return steps;
}

// Runs the session and returns, by tick, a digest of every frame shown.
// The library's 64-bit string hash over every pixel's bytes: two frames with
// the same digest are the same frame. It takes eight bytes a step, where a
// byte-wise hash took most of the session's time.
uint64_t Digest(const std::vector<uint32_t>& pixels) {
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint32_t));
    return std::hash<std::string_view>{}(bytes);
}

struct Savings {
    const char* name;
    bool pacing, opaqueCopies, compactTextures, changedRegions;
};

// `drawnInParts` counts the frames for which only changed cells were drawn.
std::map<uint64_t, uint64_t> ShownFrames(const Savings& savings, std::vector<std::string>& reached, int& drawnInParts) {
    GameHarness h;
    h.WriteFile(kConfigFileName, FormatConfig(OnePlayerConfig("Ann")));
    h.Start(7);
    platform::GraphicsDevice* device = h.Form().ZorvaScreen1.Device();
    device->SetPresentPacing(savings.pacing);
    device->SetOpaqueFastPath(savings.opaqueCopies);
    device->SetCompactTextures(savings.compactTextures);
    device->SetChangedRegions(savings.changedRegions);
    std::map<uint64_t, uint64_t> frames;
    device->SetFrameShownHandler([&] {
        std::vector<uint32_t> pixels;
        int w = 0, hgt = 0;
        ASSERT_TRUE(device->ReadBackBuffer(pixels, w, hgt));
        frames[h.Form().TicksRun] = Digest(pixels);
        if (device->LastChangedArea() >= 0) ++drawnInParts;
    });
    for (const Step& step : Session()) {
        step.act(h);
        h.RunTicks(step.ticks);
        if (h.Form().GameState == step.state) reached.push_back(step.name);
    }
    device->SetFrameShownHandler({});
    return frames;
}

// TIDEWICK_SHOWN_FRAMES_DUMP=FILE appends every session's shown frames to FILE,
// one "tick digest" line each under the session's name: two builds that show
// the same frames write the same file.
void DumpShownFrames(const char* session, const std::map<uint64_t, uint64_t>& frames) {
    const char* fileName = std::getenv("TIDEWICK_SHOWN_FRAMES_DUMP");
    if (fileName == nullptr || *fileName == '\0') return;
    std::ofstream out(fileName, std::ios::app);
    out << "# " << session << "\n";
    for (const auto& [tick, digest] : frames) out << tick << ' ' << std::hex << digest << std::dec << '\n';
}

TEST(ShownFrames, SavingsShowExactlyTheFramesThatDrawingEveryFrameGives) {
    std::vector<std::string> all;
    for (const Step& step : Session()) all.push_back(step.name);
    std::vector<std::string> reachedPlain;
    int plainInParts = 0;
    const auto plain = ShownFrames(Savings{"none", false, false, false, false}, reachedPlain, plainInParts);
    DumpShownFrames("none", plain);
    EXPECT_EQ(plainInParts, 0);
    EXPECT_EQ(reachedPlain, all);
    ASSERT_GT(plain.size(), kSanitizerBuild ? 1000u : 1700u);

    // Frames at the display's rate come only with the others: leaving frames out
    // shows nothing new on its own, and every session costs seconds. A
    // sanitizer build checks the savings all together only.
    const std::vector<Savings> table = [] {
        std::vector<Savings> all = {
            {"opaque pictures copied", false, true, false, false},
            {"compact textures", false, false, true, false},
            {"changed regions", false, false, false, true},
            {"all", true, true, true, true},
        };
        if (kSanitizerBuild) all.erase(all.begin(), all.end() - 1);
        return all;
    }();
    for (const Savings& savings : table) {
        SCOPED_TRACE(savings.name);
        std::vector<std::string> reached;
        int inParts = 0;
        const auto saving = ShownFrames(savings, reached, inParts);
        DumpShownFrames(savings.name, saving);
        EXPECT_EQ(reached, all);
        // Most frames differ from the last in a few places only.
        if (savings.changedRegions) {
            EXPECT_GT(inParts, static_cast<int>(saving.size()) / 2);
        }
        if (savings.pacing) {
            // The display is due every other tick: about half the frames are shown.
            EXPECT_LE(saving.size(), plain.size() / 2 + 5);
            EXPECT_GE(saving.size(), plain.size() / 2 - 10);
        } else {
            EXPECT_EQ(saving.size(), plain.size());
        }
        int differing = 0;
        for (const auto& [tick, frame] : saving) {
            const auto same = plain.find(tick);
            ASSERT_NE(same, plain.end()) << "tick " << tick << " was shown with savings only";
            if (same->second != frame && ++differing <= 5) ADD_FAILURE() << "the frame of tick " << tick << " differs";
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
