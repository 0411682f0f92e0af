// Started where there is no display, the game says so and stops; the invisible
// video drivers run only when the player names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/VideoStart.h"
#include "support/GameFolder.h"
#include "support/RunProgram.h"

namespace {

// The game in `folder` under `env` with the display variables removed first;
// a guard ends it if it never stops by itself.
ProgramResult RunWithoutDisplay(const GameFolder& folder, const std::vector<std::string>& settings,
                                const std::vector<std::string>& gameArguments) {
    std::vector<std::string> args = {"-u",
                                     "DISPLAY",
                                     "-u",
                                     "WAYLAND_DISPLAY",
                                     "-u",
                                     "SDL_VIDEODRIVER",
                                     "-u",
                                     "TIDEWICK_HEADLESS",
                                     "SDL_AUDIODRIVER=dummy"};
    args.insert(args.end(), settings.begin(), settings.end());
    args.insert(args.end(), {"timeout", "20", GameProgram()});
    args.insert(args.end(), gameArguments.begin(), gameArguments.end());
    return RunProgram("/usr/bin/env", args, "", folder.Path().string());
}

TEST(NoDisplay, TheGameSaysSoOnStandardErrorAndExitsWithOne) {
    if (!std::filesystem::exists(GameProgram())) GTEST_SKIP() << "the game is not built";
    const GameFolder folder;
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {"a normal start", {}, {}},
        {"a scripted run in a window", {}, {"--input", "script.txt", "--window"}},
        {"an empty DISPLAY", {"DISPLAY="}, {}},
        {"a display that cannot be opened", {"DISPLAY=:4095"}, {}},
    };
    folder.WriteFile("script.txt", "10 key press A\n");
    for (const Case& c : cases) {
        const ProgramResult result = RunWithoutDisplay(folder, c.settings, c.arguments);
        EXPECT_EQ(result.status, 1) << c.what << "\n" << result.err;
        EXPECT_EQ(result.err, std::string(platform::kNoDisplayMessage) + "\n") << c.what;
        EXPECT_EQ(result.out, "") << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Config.cfg"));
}

TEST(NoDisplay, AnInvisibleDriverNamedInSdlVideoDriverRuns) {
    if (!std::filesystem::exists(GameProgram())) GTEST_SKIP() << "the game is not built";
    const GameFolder folder;
    folder.WriteFile("script.txt", "10 key press A\n");
    for (const char* driver : {"offscreen", "dummy"}) {
        std::vector<std::string> settings = {std::string("SDL_VIDEODRIVER=") + driver};
        // The offscreen driver's GL library leaks inside a module it unloads
        // again, where no suppression can name it: not the game's to answer for.
        if (std::string(driver) == "offscreen") settings.push_back("ASAN_OPTIONS=detect_leaks=0");
        const ProgramResult result =
            RunWithoutDisplay(folder, settings, {"--input", "script.txt", "--window", "--report", "report.json"});
        EXPECT_EQ(result.status, 0) << driver << "\n" << result.err;
        EXPECT_NE(folder.ReadFile("report.json").find("\"ticks\":11,"), std::string::npos) << driver;
    }
}

TEST(NoDisplay, DriverNamesAreMatchedInTheListTheyAreGivenIn) {
    EXPECT_TRUE(platform::IsInvisibleVideoDriver("offscreen"));
    EXPECT_TRUE(platform::IsInvisibleVideoDriver("Dummy"));
    EXPECT_FALSE(platform::IsInvisibleVideoDriver("x11"));
    EXPECT_TRUE(platform::VideoDriverRequested("wayland,offscreen", "offscreen"));
    EXPECT_TRUE(platform::VideoDriverRequested("DUMMY", "dummy"));
    EXPECT_FALSE(platform::VideoDriverRequested("x11", "offscreen"));
    EXPECT_FALSE(platform::VideoDriverRequested("", "dummy"));
}

}  // namespace
