// The file of scores waiting to be sent: what it keeps, and what it makes of
// bytes that are not such a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/online/UnsentScores.h"
#include "game/online/UnsentStore.h"
#include "support/GameFolder.h"

namespace {

// Each letter gives a distinct 32-character identity. The name and note are fixed, so scores
// differ only by identity, points and run.
TUnsentScore Score(char id, int points, std::string run = {}) {
    return {std::string(32, id), "Nemo", points, "from the sea", std::move(run)};
}

// The round trip must keep a "|", a newline and bytes above 127 in names, a CRLF in notes, and
// blank lines inside runs. An empty list formats and parses back to no scores.
TEST(UnsentScores, EveryByteOfNamesNotesAndRunsComesBack) {
    const std::vector<TUnsentScore> scores = {
        {std::string(32, 'a'), "a b|\n\xC8\xE2", 950, "", "run game \"0.1\"\nscore 1 2 3\n\n"},
        {std::string(32, 'b'), "%", 0, "\r\n-", ""},
    };
    const TUnsentRead read = ParseUnsentScores(FormatUnsentScores(scores));
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Scores, scores);
    EXPECT_EQ(ParseUnsentScores(FormatUnsentScores({})).Scores.size(), 0u);
}

// Reading stops at the first fault, sets Error and keeps every score read before it. "A name past
// 64 bytes" uses 130 hex digits, which is 65 bytes. The 4 MB case gives a length of 5000000.
TEST(UnsentScores, AFaultKeepsTheScoresReadBeforeIt) {
    const std::string heading = "tidewick unsent scores 1\n";
    const std::string good = "score " + std::string(32, 'a') + " 10 4e - 3\nabc\n";
    const struct {
        const char* what;
        std::string text;
        size_t kept;
    } cases[] = {
        {"another file", "[settings]\n", 0},
        {"an empty file", "", 0},
        {"a run cut short", heading + good + "score " + std::string(32, 'b') + " 10 4e - 99\nabc\n", 1},
        {"a run longer than it says", heading + good + "score " + std::string(32, 'b') + " 10 4e - 1\nabc\n", 1},
        {"a run of more than 4 MB", heading + "score " + std::string(32, 'b') + " 10 4e - 5000000\n", 0},
        {"a negative score", heading + good + "score " + std::string(32, 'b') + " -10 4e - 0\n\n", 1},
        {"a score past int", heading + "score " + std::string(32, 'b') + " 99999999999 4e - 0\n\n", 0},
        {"capital hex", heading + "score " + std::string(32, 'B') + " 10 4e - 0\n\n", 0},
        {"a short identity", heading + "score abc 10 4e - 0\n\n", 0},
        {"odd hex", heading + "score " + std::string(32, 'b') + " 10 4e5 - 0\n\n", 0},
        {"no name", heading + "score " + std::string(32, 'b') + " 10 - - 0\n\n", 0},
        {"a name past 64 bytes",
         heading + "score " + std::string(32, 'b') + " 10 " + std::string(130, '4') + " - 0\n\n", 0},
        {"a word too many", heading + good + "score " + std::string(32, 'b') + " 10 4e - 0 x\n\n", 1},
        {"no line end", heading + good + "score", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TUnsentRead read = ParseUnsentScores(c.text);
        EXPECT_NE(read.Error, "");
        EXPECT_EQ(read.Scores.size(), c.kept);
    }
}

TEST(UnsentScores, TheQueueKeepsTheNewestAndEachIdentityOnce) {
    std::vector<TUnsentScore> scores;
    // Twenty-five scores spread over six identities leave six entries. The last score, 24, has
    // identity 'a' (24 % 6 is 0) and sits at the back, so a repeated identity replaces its old
    // entry and moves to the end.
    for (int i = 0; i < 25; ++i) scores = WithUnsent(scores, Score(static_cast<char>('a' + i % 6), i));
    ASSERT_EQ(scores.size(), 6u);  // six identities
    EXPECT_EQ(scores.back().Score, 24);
    scores.clear();
    for (int i = 0; i < 25; ++i) {
        TUnsentScore s = Score('a', i);
        // Two lowercase hex digits of i give 25 distinct identities that the format accepts.
        s.Identity = std::string(30, 'a') + "0123456789abcdef"[i / 16] + "0123456789abcdef"[i % 16];
        scores = WithUnsent(scores, s);
    }
    ASSERT_EQ(scores.size(), kMostUnsentScores);
    // Twenty-five distinct identities leave kMostUnsentScores, and the front holds score 5, so the
    // cap is 20 and the oldest go first.
    EXPECT_EQ(scores.front().Score, 5);  // the five oldest went
    scores = WithoutUnsent(scores, scores[3].Identity);
    EXPECT_EQ(scores.size(), kMostUnsentScores - 1);
    // Removing index 3, which held score 8, shifts score 9 into its place.
    EXPECT_EQ(scores[3].Score, 9);
}

TEST(UnsentStore, KeepsAndForgetsOnDiskAndRemovesAnEmptyFile) {
    GameFolder folder;
    const std::filesystem::path file = folder.Path() / "Unsent.cfg";
    std::string error;
    {
        TUnsentStore store(file);
        store.Load(error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(store.Count(), 0u);
        // Each Keep writes to disk at once: a fresh store on the same file reads both scores back.
        EXPECT_TRUE(store.Keep(Score('a', 1, "run\n"), error)) << error;
        EXPECT_TRUE(store.Keep(Score('b', 2), error)) << error;
    }
    TUnsentStore again(file);
    again.Load(error);
    ASSERT_EQ(again.Count(), 2u);
    EXPECT_EQ(again.Scores()[0], Score('a', 1, "run\n"));
    EXPECT_TRUE(again.Forget(std::string(32, 'a'), error));
    // Forgetting an identity that is not stored still succeeds, and removing the last score
    // deletes the file.
    EXPECT_TRUE(again.Forget(std::string(32, 'z'), error));  // not there: nothing to do
    EXPECT_TRUE(again.Forget(std::string(32, 'b'), error));
    EXPECT_FALSE(std::filesystem::exists(file));
    // A broken file: what came before the fault stays, and the reason is given.
    std::ofstream(file, std::ios::binary) << FormatUnsentScores({Score('c', 3)}) << "score x";
    TUnsentStore broken(file);
    broken.Load(error);
    EXPECT_EQ(broken.Count(), 1u);
    EXPECT_NE(error, "");
}

}  // namespace
