// The server's pieces of verification: the run's summary, the replay's
// report, the decision, and a database from before runs were kept.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "tools/tidewick-scores/RunSummary.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "tools/tidewick-scores/VerifyDecision.h"
#include "tools/tidewick-scores/VerifyReport.h"

namespace fs = std::filesystem;

namespace {

// Only the run game line and the run end line matter; comments, the seed and key events are
// skipped.
TEST(RunSummary, ReadsTheGameAndTheEndAndNothingElse) {
    std::string error;
    const auto summary =
        ReadRunSummary("# a run\nrun game \"0.1\"\nseed 5\n10 key down Left\nrun end 4665 score 150 level 2\n", error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->Game, "0.1");
    EXPECT_EQ(summary->EndTick, 4665);
    EXPECT_EQ(summary->EndScore, 150);
    EXPECT_EQ(summary->EndLevel, 2);
    // The escaped quote in the game version is unescaped; an end line spelled with points instead
    // of score is not taken as an end, yet the summary is still read with no end tick.
    const auto unended = ReadRunSummary("run game \"a\\\"b\"\nrun end 5 points 1 level 1\n", error);
    ASSERT_TRUE(unended);
    EXPECT_EQ(unended->Game, "a\"b");
    EXPECT_FALSE(unended->EndTick);
    // Refused: no text, no run game line, an unquoted version, an empty one, one with a space, one
    // 33 characters long, and one holding an escaped line break.
    for (const char* bad : {"", "seed 1\n", "run game 0.1\n", "run game \"\"\n", "run game \"0 1\"\n",
                            "run game \"123456789012345678901234567890123\"\n", "run game \"x\\n\"\n"}) {
        error.clear();
        EXPECT_FALSE(ReadRunSummary(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // The texts fit 120 ticks a second rounded down: 4665 / 120 = 38.9 gives 0:38, 63690 / 120 =
    // 530.75 gives 8:50, and 3725 s adds an hours field, 1:02:05.
    EXPECT_EQ(RunLengthText(0), "0:00");
    EXPECT_EQ(RunLengthText(4665), "0:38");
    EXPECT_EQ(RunLengthText(63690), "8:50");
    EXPECT_EQ(RunLengthText(120 * 3725), "1:02:05");
}

TEST(VerifyReport, TakesItsFieldsFromTheReplaysReport) {
    const auto report = ParseVerifyReport(
        "{\"ticks\":4665,\"state\":10,\"level\":1,\"score\":150,\"player\":\"\\u0410nn\\\"\",\"diver\":{\"x\":1.5,"
        "\"y\":[1,{\"z\":null}]},\"music\":null,\"config\":null,\"message_boxes\":[\"a\\\\b\"],\"verdict\":"
        "\"complete\"}\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Verdict, "complete");
    EXPECT_EQ(report->Score, 150);
    EXPECT_EQ(report->Level, 1);
    EXPECT_EQ(report->Ticks, 4665);
    EXPECT_EQ(report->Player, "\xD0\x90nn\"");
    // A malformed verdict brings a reason and no score.
    const auto malformed = ParseVerifyReport("{\"verdict\":\"malformed\",\"reason\":\"line 3: x\"}");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->Reason, "line 3: x");
    EXPECT_FALSE(malformed->Score);
    // Refused: no text, an object or array with no verdict, a non-string verdict, an unclosed
    // object, text after it, a missing value, a raw tab in a string, a speed of 0 or given as a
    // string, and nesting this deep even inside an unknown field.
    for (const char* bad :
         {"", "{}", "[]", "{\"verdict\":1}", "{\"verdict\":\"complete\"", "{\"verdict\":\"complete\"} x",
          "{\"verdict\":\"complete\",\"score\":}", "{\"verdict\":\"a\tb\"}", "{\"verdict\":\"complete\",\"speed\":0}",
          "{\"verdict\":\"complete\",\"speed\":\"60\"}",
          "{\"a\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]],\"verdict\":\"x\"}"})
        EXPECT_FALSE(ParseVerifyReport(bad)) << bad;
}

TEST(VerifyDecision, VerifiedOnlyWhenTheReplayIsCompleteAndMatches) {
    const TVerifyJob job{7, 1, "Ann", 150, "(the run)"};
    const TRunSummary ends{"0.1", 4665, 150, 1};
    // The limits appear in the rejection texts: 30 s of processor time, 65 s of wall time and 256
    // × 1024 bytes shown as 256 KB.
    TSandboxLimits limits;
    limits.CpuSeconds = 30;
    limits.WallSeconds = 65;
    limits.OutputBytes = 256 * 1024;
    // A complete report must come with exit status 0; incomplete and malformed verdicts come with
    // status 3, so a complete report with status 3 is treated as unreadable.
    const TSandboxResult exited0{TSandboxEnd::Exited, 0, 0, 0.2, {}};
    const TSandboxResult exited3{TSandboxEnd::Exited, 3, 0, 0.2, {}};
    const std::string complete =
        "{\"ticks\":4665,\"level\":1,\"score\":150,\"player\":\"Ann\",\"verdict\":\"complete\"}";
    const struct {
        const char* what;
        TSandboxResult replay;
        std::string report;
        TRunSummary summary;
        const char* reason;  // empty: verified
    } cases[] = {
        {"a match", exited0, complete, ends, ""},
        {"another score", exited0,
         "{\"ticks\":4665,\"level\":1,\"score\":90,\"player\":\"Ann\",\"verdict\":\"complete\"}", ends,
         "the replay scores 90, not the claimed 150"},
        {"another player", exited0,
         "{\"ticks\":4665,\"level\":1,\"score\":150,\"player\":\"Bob\",\"verdict\":\"complete\"}", ends,
         "the run was played by \"Bob\", not by \"Ann\""},
        {"another end tick", exited0, complete, TRunSummary{"0.1", 4666, 150, 1},
         "the run does not end where its replay ends (tick 4665, score 150, level 1)"},
        {"no end", exited0, complete, TRunSummary{"0.1", {}, {}, {}},
         "the run does not end where its replay ends (tick 4665, score 150, level 1)"},
        {"incomplete", exited3, "{\"score\":0,\"verdict\":\"incomplete\",\"reason\":\"still playing\"}", ends,
         "incomplete run: still playing"},
        {"malformed", exited3, "{\"verdict\":\"malformed\",\"reason\":\"line 2: x\"}", ends,
         "malformed run: line 2: x"},
        {"no report", exited0, "", ends, "the replay's report cannot be read"},
        {"complete but exit 3", exited3, complete, ends, "the replay's report cannot be read"},
        {"processor time", TSandboxResult{TSandboxEnd::CpuLimit, -1, SIGKILL, 31, {}}, complete, ends,
         "the replay used more than 30 s of processor time"},
        {"clock", TSandboxResult{TSandboxEnd::WallLimit, -1, SIGKILL, 1, {}}, complete, ends,
         "the replay took longer than 65 s"},
        {"output", TSandboxResult{TSandboxEnd::OutputLimit, -1, SIGXFSZ, 1, {}}, complete, ends,
         "the replay wrote more than 256 KB"},
        {"a crash", TSandboxResult{TSandboxEnd::Signalled, -1, 11, 1, {}}, complete, ends,
         "the replay failed (signal 11)"},
        {"status 1", TSandboxResult{TSandboxEnd::Exited, 1, 0, 1, {}}, complete, ends,
         "the replay failed (exit status 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TVerifyResult> r = DecideVerification(job, c.summary, c.replay, c.report, limits);
        ASSERT_TRUE(r);
        // An empty expected reason means verified, any other means rejected with exactly that
        // text.
        EXPECT_EQ(r->Status, std::string(c.reason).empty() ? kVerified : kRejected);
        EXPECT_EQ(r->Reason, c.reason);
        if (r->Status == kVerified) {
            EXPECT_EQ(r->RunTicks, 4665);
        }
    }
    // A true run played below full speed is kept off the ranked table, with its length.
    const std::optional<TVerifyResult> slow = DecideVerification(
        job, ends, exited0,
        "{\"ticks\":4665,\"level\":1,\"score\":150,\"speed\":60,\"player\":\"Ann\",\"verdict\":\"complete\"}", limits);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->Status, kSlow);
    EXPECT_EQ(slow->Reason, "played at 60 % speed");
    EXPECT_EQ(slow->RunTicks, 4665);
    // A replay that did not take place decides nothing: the run is tried again.
    EXPECT_FALSE(DecideVerification(job, ends, TSandboxResult{TSandboxEnd::NotStarted, -1, 0, 0, "no"}, "", limits));
    EXPECT_FALSE(DecideVerification(job, ends, TSandboxResult{TSandboxEnd::Stopped, -1, 9, 0, {}}, complete, limits));
}

TEST(ScoreStore, AVersionTwoDatabaseKeepsItsScoresUnverified) {
    // The database is built by hand with the version-two schema, which has no columns for runs or
    // their status.
    const fs::path db = fs::temp_directory_path() / ("tidewick-v2-" + std::to_string(getpid()) + ".db");
    fs::remove(db);
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(c,
                     "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (2);"
                     "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
                     " note TEXT NOT NULL, created INTEGER NOT NULL, address TEXT NOT NULL,"
                     " hidden INTEGER NOT NULL DEFAULT 0);"
                     "CREATE INDEX scores_best ON scores (score DESC, created, id);"
                     "CREATE TABLE banned_names (name TEXT PRIMARY KEY COLLATE NOCASE);"
                     "INSERT INTO scores (name, score, note, created, address) VALUES ('Old', 7, '', 0, '::1');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(c);
    std::string error;
    {
        // Opening the old database must succeed and keep its score, marked unverified.
        auto store = TScoreStore::Open(db.string(), error);
        ASSERT_TRUE(store) << error;
        // The unverified score stays off the best list and shows only among the unranked.
        EXPECT_TRUE(store->Best(10, error)->empty());
        const auto unranked = store->Unranked(10, error);
        ASSERT_TRUE(unranked && unranked->size() == 1u) << error;
        EXPECT_EQ((*unranked)[0].Name, "Old");
        EXPECT_EQ((*unranked)[0].Status, kUnverified);
        // An old score has no token: no run can be tied to it.
        EXPECT_EQ(store->AttachRun("", 0, "run game \"0.1\"", "0.1", true, "", 1, error), TRunTaken::UnknownToken);
    }
    // The write-ahead log and shared-memory files SQLite can leave beside the database are removed
    // too.
    fs::remove(db);
    fs::remove(db.string() + "-wal");
    fs::remove(db.string() + "-shm");
}

}  // namespace
