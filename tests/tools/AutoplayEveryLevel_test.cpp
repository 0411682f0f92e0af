// The bot plays every shipped level through the game, with a fixed seed, and
// must complete each with at least one life left.
//
// A sanitizer build runs the game many times slower, so there only two
// levels play by default (one from the start and one from the middle of the
// game: the bot's code paths, not every level's layout, are what it checks); TIDEWICK_AUTOPLAY_LEVELS chooses the
// levels in any build: "all", or a list such as "1,5,10-12".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tools/autoplay/LevelRun.h"
#include "support/SanitizerBuild.h"
#include "tools/autoplay/PlaySession.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kEveryLevelSeed = 1;
constexpr int kShippedLevels = 27;
constexpr int kStartingLives = 3;

const char* const kSanitizerLevels = "1,14";

// Levels from "all" or "A,B-C,...".
std::set<int> ParseLevels(const std::string& text) {
    std::set<int> levels;
    if (text == "all") {
        for (int level = 1; level <= kShippedLevels; ++level) levels.insert(level);
        return levels;
    }
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const size_t dash = part.find('-');
        const int first = std::atoi(part.substr(0, dash).c_str());
        const int last = dash == std::string::npos ? first : std::atoi(part.substr(dash + 1).c_str());
        for (int level = first; level <= last; ++level) levels.insert(level);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return levels;
}

std::set<int> LevelsToPlay() {
    const char* chosen = std::getenv("TIDEWICK_AUTOPLAY_LEVELS");
    if (chosen != nullptr && *chosen != '\0') return ParseLevels(chosen);
    return ParseLevels(kSanitizerBuild ? kSanitizerLevels : "all");
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, CompletedWithALifeLeft) {
    const int level = GetParam();
    if (!fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil")) GTEST_SKIP() << "game data not built";
    if (LevelsToPlay().count(level) == 0)
        GTEST_SKIP() << "level " << level << " not chosen (TIDEWICK_AUTOPLAY_LEVELS; a sanitizer build plays "
                     << kSanitizerLevels << ")";
    PlaySession session(TIDEWICK_RUN_DIR, kEveryLevelSeed);
    ASSERT_EQ(session.Error(), "");
    const TLevelResult result = PlayLevel(session, level);
    EXPECT_TRUE(result.Completed) << "level " << level << ": " << result.Failure << " after " << result.Ticks
                                  << " ticks, " << result.TreasureOrder.size() << "/" << result.TreasureTotal
                                  << " treasure";
    EXPECT_LT(result.LivesLost, kStartingLives) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevel, testing::Range(1, kShippedLevels + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::string(info.param < 10 ? "0" : "") + std::to_string(info.param);
                         });

TEST(AutoplayLevelChoice, ReadsAllAListAndRanges) {
    EXPECT_EQ(ParseLevels("all").size(), static_cast<size_t>(kShippedLevels));
    EXPECT_EQ(ParseLevels("1,5,10-12"), (std::set<int>{1, 5, 10, 11, 12}));
    EXPECT_EQ(ParseLevels("7"), (std::set<int>{7}));
}

}  // namespace
