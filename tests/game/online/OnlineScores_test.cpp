// The score panel's "yes", the version check and the upload, and the world
// table button, through the whole game against real loopback servers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ZorvaGUIWidgets.h"
#include "game/online/ScoreRecord.h"
#include "game/online/ScoreUpload.h"
#include "game/online/UnsentStore.h"
#include "game/online/UploadTask.h"
#include "game/store/ConfigFile.h"
#include "game/store/TextCodec.h"
#include "platform/ShellOpen.h"
#include "tools/tidewick-scores/ScoreStore.h"
#include "support/GameFolder.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/SanitizerBuild.h"
#include "support/ScoreServerProcess.h"
#include "support/ScriptedPeer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A player "Nemo" whose game is over with `score`, the score panel's buttons showing.
class OnlineScores : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
        TConfigValues v = OnePlayerConfig("Nemo", 9);
        v.UploadExtra = "from the sea";
        h.WriteFile("Config.cfg", FormatConfig(v));
    }
    void StartAndEndAGame(int score) {
        h.Start();
        TForm1& f = h.Form();
        h.StartPlayingLevel(1);
        f.World.Score = score;
        f.World.GameOver = true;
        h.RunTicks(202);
        ASSERT_EQ(f.GameState, gsGameOver);
    }
    void ClickButton(size_t slot) {
        TZorvaButton* b = h.Form().Buttons[slot];
        ASSERT_TRUE(b != nullptr && b->Visible);
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    // Ticks on while real time passes, until the uploads are collected or `limit` is up.
    void TickUntilUploadsDone(std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (!h.Form().PendingUploads.empty() && Clock::now() < end) {
            h.RunTicks(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : h.MessageBoxes()) texts.push_back(m.text);
        return texts;
    }
    GameHarness h;
};

TEST_F(OnlineScores, YesAtGameOverPutsTheScoreOnTheWorldTable) {
    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    h.WriteFile("Data/server.ini", server.ServerIni());
    StartAndEndAGame(950);
    ClickButton(0);
    EXPECT_EQ(h.Form().GameState, gsHiScores);
    EXPECT_EQ(h.Form().Config.HiScores[1].ScoreText, "950");  // the local table first, as with "no"
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_TRUE(h.Form().PendingUploads.empty());
    // No verified score is above it yet.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Your score is number 1 in the world!"});
    // A score set by hand has no run to prove it: it is stored, not ranked.
    const std::string page = LoopbackGet(server.Port(), "/cgi/version.pl?prg=Tidewick&show&type=0&unranked").body;
    EXPECT_NE(page.find("<td class=\"name\">Nemo</td><td class=\"score\">950</td><td class=\"status unverified\">"
                        "unverified</td><td class=\"reason\"></td><td class=\"note\">from the sea</td>"),
              std::string::npos)
        << page;
}

// A score below every local entry leads to the main menu, which resets Score;
// the world table must still get the score the panel showed.
TEST_F(OnlineScores, YesSendsTheShownScoreWhenItMissesTheLocalTable) {
    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    h.WriteFile("Data/server.ini", server.ServerIni());
    StartAndEndAGame(60);  // the default table's lowest entry is 100
    ClickButton(0);
    EXPECT_EQ(h.Form().GameState, gsMainMenu);
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Your score is number 1 in the world!"});
    const std::string page = LoopbackGet(server.Port(), "/cgi/version.pl?prg=Tidewick&show&type=0&unranked").body;
    EXPECT_NE(page.find("<td class=\"name\">Nemo</td><td class=\"score\">60</td>"), std::string::npos) << page;
}

// A player's own server.ini beside the settings file comes before the game folder's.
TEST_F(OnlineScores, APlayersOwnServerIniIsUsedFirst) {
    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    h.WriteFile("Data/server.ini", "address=http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "\nkey=T\n");
    h.WriteFile("server.ini", server.ServerIni());
    StartAndEndAGame(950);
    h.Form().ScorePanelYes();
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Your score is number 1 in the world!"});
}

// A watched run's game plays on whatever its input does: no score of it leaves, none is kept to send.
TEST_F(OnlineScores, AWatchedRunsGameSendsNoScore) {
    h.WriteFile("Data/server.ini", "address=http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "\nkey=T\n");
    StartAndEndAGame(950);
    h.Form().SendsNoScores = true;
    h.Form().ScorePanelYes();
    EXPECT_TRUE(h.Form().PendingUploads.empty());
    EXPECT_FALSE(fs::exists(h.Folder() / kUnsentScoresFileName));
    EXPECT_TRUE(h.MessageBoxes().empty());
}

// The server says why it will not take a score; the player reads it in plain words.
TEST_F(OnlineScores, ARefusedUploadShowsTheServersReason) {
    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    ASSERT_EQ(
        RunProgram(std::string(TIDEWICK_RUN_DIR) + "/tidewick-scores", {"admin", "--db", db.string(), "ban", "Nemo"})
            .status,
        0);
    h.WriteFile("Data/server.ini", server.ServerIni());
    StartAndEndAGame(950);
    h.Form().ScorePanelYes();
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The score server does not take scores under this name."});
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].icon, platform::MessageBoxIcon::Warning);
    // Sending it again would not mend that: it is not kept.
    EXPECT_FALSE(fs::exists(h.Folder() / "Unsent.cfg"));
    EXPECT_EQ(h.Form().UnsentScores->Count(), 0u);
}

// The rows the server holds for a name, read from its database.
size_t StoredRows(const fs::path& db, const std::string& name) {
    std::string error;
    auto store = TScoreStore::Open(db.string(), error);
    EXPECT_TRUE(store) << error;
    size_t rows = 0;
    if (auto all = store ? store->All(error) : std::nullopt)
        for (const TStoredScore& s : *all) rows += s.Name == name;
    return rows;
}

// No server to be reached: the score waits beside Config.cfg, the high-score
// screen counts it, and the next start sends it; the server stores it once.
TEST_F(OnlineScores, AScoreTheServerDidNotGetIsSentAtTheNextStartAndStoredOnce) {
    h.WriteFile("Data/server.ini", "address=http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "\nkey=T\n");
    StartAndEndAGame(950);
    ClickButton(0);
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't connect to server!\nYour score is kept and will be sent "
                                                       "at the next start or after the next game."});
    ASSERT_EQ(h.Form().UnsentScores->Count(), 1u);
    const std::string kept = h.ReadFile("Unsent.cfg");
    EXPECT_NE(kept.find(" 950 4e656d6f "), std::string::npos) << kept;  // "Nemo"
    ASSERT_EQ(h.Form().GameState, gsHiScores);
    h.RunTicks(2);
    ASSERT_TRUE(h.SaveScreenshot(h.Folder() / "waiting.png"));

    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    h.WriteFile("Data/server.ini", server.ServerIni());
    platform::ClearRecordedMessageBoxes();
    h.Restart();
    EXPECT_EQ(h.Form().PendingUploads.size(), 1u);
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_TRUE(h.MessageBoxes().empty());  // sent again quietly
    EXPECT_EQ(h.Form().UnsentScores->Count(), 0u);
    EXPECT_FALSE(fs::exists(h.Folder() / "Unsent.cfg"));
    // Once: the next start has nothing left to send.
    h.Restart();
    EXPECT_TRUE(h.Form().PendingUploads.empty());
    h.Form().FormDestroy();
    EXPECT_EQ(StoredRows(db, "Nemo"), 1u);
}

// Quitting while the server has not answered: up to two seconds' wait, then
// the score stays kept and goes at the next start.
TEST_F(OnlineScores, AScoreLeftUnderWayAtQuitIsSentAtTheNextStart) {
    ScriptedPeer silent(ScriptedPeer::Mode::Silent);
    h.WriteFile("Data/server.ini", silent.ServerIni());
    StartAndEndAGame(500);
    h.Form().ScorePanelYes();
    h.RunTicks(1);
    ASSERT_EQ(h.Form().PendingUploads.size(), 1u);
    const auto start = Clock::now();
    h.Form().FormDestroy();
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_LT(waited, std::chrono::seconds(4));
    EXPECT_NE(h.ReadFile("Unsent.cfg").find(" 500 4e656d6f "), std::string::npos);

    const fs::path db = h.Folder() / "scores.db";
    ScoreServerProcess server(db);
    ASSERT_TRUE(server.Running());
    h.WriteFile("Data/server.ini", server.ServerIni());
    h.Restart();
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_FALSE(fs::exists(h.Folder() / "Unsent.cfg"));
    h.Form().FormDestroy();
    EXPECT_EQ(StoredRows(db, "Nemo"), 1u);
}

TEST_F(OnlineScores, WorldScoresButtonOpensTheTableAddress) {
    h.WriteFile("Data/server.ini", "address=http://127.0.0.1:8474\nkey=T\n");
    h.Start();
    h.Form().ChangeState(gsHiScores);
    h.RunTicks(1);
    platform::ClearRecordedShellOpens();
    ClickButton(1);
    EXPECT_EQ(platform::RecordedShellOpens(),
              std::vector<std::string>{"http://127.0.0.1:8474/cgi/version.pl?prg=Tidewick&show&type=0"});
    EXPECT_EQ(h.Form().GameState, gsHiScores);
}

TEST_F(OnlineScores, FailedVersionChecksShowTheMessageAndSendNothing) {
    ScriptedPeer lower(ScriptedPeer::Mode::Reply, "ok|a|b|c|d|e");
    ScriptedPeer garbage(ScriptedPeer::Mode::Garbage);
    const std::string cantConnect =
        "Can't connect to server!\nYour score is kept and will be sent at the next start or after the next game.";
    const std::string notSetUp = "Online scores are not set up: no score server is named.\nA server.ini naming one "
                                 "goes in " +
                                 fs::absolute(h.Folder()).string();
    const struct {
        const char* what;
        std::string ini;
        std::string message;
    } cases[] = {
        {"no server.ini", "", notSetUp},
        {"an unusable server.ini", "address=ftp://x\nkey=T\n", notSetUp},
        {"refused connection", "address=http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "\nkey=T\n",
         cantConnect},
        {"garbage reply", garbage.ServerIni(), cantConnect},
        {"\"ok\" in small letters", lower.ServerIni(), cantConnect},
    };
    StartAndEndAGame(500);
    h.Form().ScorePanelYes();  // no server.ini yet
    TickUntilUploadsDone(std::chrono::seconds(20));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{notSetUp});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearRecordedMessageBoxes();
        if (c.ini.empty()) fs::remove(h.Folder() / "Data" / "server.ini");
        else h.WriteFile("Data/server.ini", c.ini);
        h.Form().UploadScore(500);
        TickUntilUploadsDone(std::chrono::seconds(20));
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
        ASSERT_FALSE(h.MessageBoxes().empty());
        EXPECT_EQ(h.MessageBoxes()[0].icon, platform::MessageBoxIcon::Information);
    }
    // Only the scores a server could not be reached for wait to be sent.
    EXPECT_EQ(h.Form().UnsentScores->Count(), 3u);
    EXPECT_EQ(lower.Targets(), std::vector<std::string>{"/cgi/version.pl?version&prg=Tidewick"});
}

TEST_F(OnlineScores, ASilentServerTimesOutWhileTheGameTicksOn) {
    ScriptedPeer silent(ScriptedPeer::Mode::Silent);
    h.WriteFile("Data/server.ini", silent.ServerIni());
    StartAndEndAGame(500);
    h.Form().ScorePanelYes();  // the button's own click is shown above
    h.RunTicks(1);
    ASSERT_EQ(h.Form().PendingUploads.size(), 1u);
    const auto clicked = Clock::now();
    // Frames go on while the request waits: nothing has come back yet.
    h.RunTicks(30);
    EXPECT_EQ(h.Form().PendingUploads.size(), 1u);
    EXPECT_TRUE(h.MessageBoxes().empty());
    TickUntilUploadsDone(std::chrono::seconds(60));
    const auto waited = Clock::now() - clicked;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't connect to server!\nYour score is kept and will be "
                                                       "sent at the next start or after the next game."});
    EXPECT_GE(waited, std::chrono::seconds(14));  // the whole-request time-out, not a quick failure
    EXPECT_EQ(h.Form().GameState, gsHiScores);
}

// A game played from a script to game over, "yes" on the score panel: the
// score arrives with its run, is pending, and a verifier proves it.
TEST(VerifiedWorldScores, AScriptedGameSentWithYesIsVerifiedAndMarked) {
    if (!HaveGameData()) GTEST_SKIP() << "game data not built";
    GameFolder folder;
    ScoreServerProcess server(folder.Path() / "scores.db");
    ASSERT_TRUE(server.Running());
    folder.WriteFile("Data/server.ini", server.ServerIni());
    // A name, level group 1, then down to the sea bed and into the lower fish's
    // round three times; yes on the panel.
    folder.WriteFile("game.txt",
                     "seed 4\n490 text \"Ann\"\n+2 key press Return\n+10 mouse move 540 161\n+5 click 540 161\n"
                     "+20 mouse move 100 115\n+5 click 100 115\n940 key down Down\n"
                     "940 key down Left\n+150 key up Left\n+1 key down Right\n+500 key up Right\n"
                     "2540 key down Left\n+150 key up Left\n+1 key down Right\n+500 key up Right\n"
                     "4140 key down Left\n+150 key up Left\n+1 key down Right\n+500 key up Right\n"
                     "5200 mouse move 320 380\n+5 click 320 380\n");
    const ProgramResult game =
        RunProgram(GameProgram(), {"--input", "game.txt", "--extra-ticks", "1200", "--report", "report.json"}, "",
                   folder.Path().string());
    const auto ended = Clock::now();
    ASSERT_EQ(game.status, 0) << game.err;
    // 60 points take no place in a new local table: yes leads to the main menu.
    EXPECT_NE(folder.ReadFile("report.json").find("\"state_name\":\"gsMainMenu\""), std::string::npos);
    EXPECT_NE(server.Output().find("\"POST /cgi/version.pl?run&prg=Tidewick&p="), std::string::npos) << server.Output();

    std::string error;
    auto store = TScoreStore::Open((folder.Path() / "scores.db").string(), error);
    ASSERT_TRUE(store) << error;
    std::vector<TStoredScore> scores = *store->All(error);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0].Status == kPending || scores[0].Status == kVerified) << scores[0].Status;
    const auto within = std::chrono::seconds(kSanitizerBuild ? 60 : 5);
    while (scores[0].Status == kPending && Clock::now() - ended < within) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        scores = *store->All(error);
    }
    EXPECT_EQ(scores[0].Status, kVerified) << scores[0].Reason;
    EXPECT_LT(Clock::now() - ended, within);
    EXPECT_EQ(scores[0].Name, "Ann");
    EXPECT_EQ(scores[0].Score, 60);
    const std::string page = LoopbackGet(server.Port(), "/cgi/version.pl?prg=Tidewick&show&type=0").body;
    EXPECT_NE(page.find("<td class=\"name\">Ann</td><td class=\"score\">60</td><td class=\"verified\" title=\"its "
                        "run replays to this score\">\u2713</td>"),
              std::string::npos)
        << page;
    // The player kept the run too, named by its score.
    bool kept = false;
    for (const auto& file : fs::directory_iterator(folder.Path() / "Runs"))
        kept = kept || file.path().filename().string().ends_with("_60.run");
    EXPECT_TRUE(kept);
}

// The version-reply cases, through the game's upload code and its HTTP client.
TEST(OnlineVersionReplies, ServerValueAndRecordReachTheUploadAddress) {
    const struct {
        const char* reply;
        std::string name, extra;
        std::string record;
    } cases[] = {
        {"OK|a|b|c|d|e", "Nemo", "", "type=0|name=Nemo|score=77|key=T|p=d|add=|z=00"},
        {"OK", "Nemo", "", "type=0|name=Nemo|score=77|key=T|p=|add=|z=000"},
        // 62 characters before the padding: three "0", 65 in all, 104 encoded.
        {"OK|1|2|3|abc|", "Nemo", "0123456789abcdefg",
         "type=0|name=Nemo|score=77|key=T|p=abc|add=0123456789abcdefg|z=000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ScriptedPeer peer(ScriptedPeer::Mode::Reply, c.reply);
        const TUploadOutcome out =
            RunScoreUpload(TServerSettings{"http://127.0.0.1:" + std::to_string(peer.Port()), 'T'},
                           {c.name, 77, c.extra, {}, {}}, GetWithGameTimeouts);
        EXPECT_EQ(out.Record, c.record);
        EXPECT_EQ(out.Record.size() % 5, 0u);
        EXPECT_TRUE(out.Sent);
        const std::vector<std::string> targets = peer.Targets();
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[1], "/cgi/version.pl?hs&prg=Tidewick&inf=" + EncodeText(c.record));
        EXPECT_EQ(DecodeText(targets[1].substr(targets[1].find("inf=") + 4)), c.record);
    }
}

}  // namespace
