// The high-score screen's world view against the real score server on
// loopback: it fills from the server off the window thread, and shows the
// table kept on disk when the server is down.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ZorvaGUIWidgets.h"
#include "game/online/ScoreRecord.h"
#include "game/online/WorldTable.h"
#include "game/store/TextCodec.h"
#include "support/GameHarness.h"
#include "support/ScoreServerProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

void Upload(int port, const std::string& name, int score) {
    const std::string token = ServerValueFromReply(LoopbackGet(port, "/cgi/version.pl?version&prg=Tidewick").body);
    ASSERT_EQ(LoopbackGet(port, "/cgi/version.pl?hs&prg=Tidewick&inf=" +
                                    EncodeText(BuildScoreRecord({name, score, 'T', token, ""})))
                  .body,
              "OK\n");
}

// What a verifier decides, written as an operator would.
void VerifyAll(const fs::path& db) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    sqlite3_busy_timeout(c, 5000);
    EXPECT_EQ(sqlite3_exec(c, "UPDATE scores SET status = 'verified', run_ticks = 4200", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(c);
}

class WorldView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "game data not built";
    }
    void OpenHighScores() {
        h.Form().ChangeState(gsHiScores);
        h.RunTicks(2);
    }
    void ClickViewButton() {
        TZorvaButton* b = h.Form().Buttons[3];
        ASSERT_TRUE(b != nullptr && b->Visible);
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    // Ticks on while real time passes, until the fetch has come back.
    void TickUntilFetched() {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (h.Form().WorldTable.Fetch && Clock::now() < end) {
            h.RunTicks(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        h.RunTicks(2);
    }
    void SaveShot(const std::string& name) {
        const fs::path shots = fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots";
        fs::create_directories(shots);
        ASSERT_TRUE(h.SaveScreenshot(shots / name));
    }
    GameHarness h;
};

TEST_F(WorldView, FillsFromTheServerAndShowsTheKeptTableWhenItIsDown) {
    const fs::path db = h.Folder() / "scores.db";
    auto server = std::make_unique<ScoreServerProcess>(db);
    ASSERT_TRUE(server->Running());
    const std::vector<std::pair<std::string, int>> scores = {
        {"Marina", 2010}, {"Captain Reef", 1820}, {"Bubbles", 1630}, {"Nautilus", 1440},
        {"Pearl", 1250},  {"Finn", 1060},         {"Coral", 870},    {"Tide", 680},
        {"Kelp", 490},    {"Shelly", 300},        {"Nemo", 950},     {"Nemo", 120},
    };
    for (const auto& [name, score] : scores) Upload(server->Port(), name, score);
    VerifyAll(db);
    h.WriteFile("Data/server.ini", server->ServerIni());
    h.StartInMainMenu("Nemo");
    OpenHighScores();
    EXPECT_FALSE(h.Form().WorldTable.Shown);
    ClickViewButton();
    EXPECT_TRUE(h.Form().WorldTable.Shown);
    // The window's ticks go on while the table is on its way.
    EXPECT_EQ(h.Form().GameState, gsHiScores);
    TickUntilFetched();
    ASSERT_EQ(h.Form().WorldTable.Status, TWorldTableStatus::Fresh);
    ASSERT_TRUE(h.Form().WorldTable.Table);
    const TWorldTable table = *h.Form().WorldTable.Table;  // a copy: the form goes at the restart
    ASSERT_EQ(table.Entries.size(), 12u);
    EXPECT_EQ(table.Entries[0].Name, "Marina");
    EXPECT_EQ(BestRankOf(table, "Nemo"), 7);  // 950, its better one
    SaveShot("world-table.png");
    EXPECT_TRUE(fs::exists(h.Folder() / kWorldTableFileName));

    // The server goes away; the next start shows the table kept on disk.
    server.reset();
    h.Restart();
    h.Form().ChangeState(gsMainMenu);
    h.RunTicks(1);
    OpenHighScores();
    ClickViewButton();
    ASSERT_TRUE(h.Form().WorldTable.Table);
    EXPECT_EQ(h.Form().WorldTable.Table->Entries, table.Entries);
    TickUntilFetched();
    EXPECT_EQ(h.Form().WorldTable.Status, TWorldTableStatus::Unreachable);
    ASSERT_TRUE(h.Form().WorldTable.Table);
    EXPECT_EQ(h.Form().WorldTable.Table->Entries.size(), 12u);
    SaveShot("world-table-offline.png");
    // Back to the player's own table.
    ClickViewButton();
    EXPECT_FALSE(h.Form().WorldTable.Shown);
}

// The server's JSON and the kept file are outside input: a fault gives no table, never a crash.
TEST(WorldTable, ReadsTheServersEntriesAndRefusesWhatIsNotATable) {
    const std::string good = R"([{"rank":1,"id":5,"name":"Ann \"A\"","score":900,"verified":true,"status":"verified",)"
                             R"("reason":"","run":"/cgi/version.pl?prg=Tidewick&run=5","run_seconds":35,"note":"",)"
                             R"("date":"2026-12-15"},{"rank":2,"id":6,"name":"\u0418\u0432","score":0,"run":null}])";
    const auto entries = ParseWorldTableJson(good);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0], (TWorldEntry{1, 5, "Ann \"A\"", 900, "/cgi/version.pl?prg=Tidewick&run=5", "2026-12-15"}));
    EXPECT_EQ((*entries)[1].Name, "\xD0\x98\xD0\xB2");
    EXPECT_EQ((*entries)[1].Run, "");
    EXPECT_TRUE(ParseWorldTableJson(" [ ] ")->empty());
    for (const char* bad : {"", "{}", "[", "[{}]", R"([{"rank":1,"name":"A"}])", R"([{"rank":0,"name":"A","score":1}])",
                            R"([{"rank":1,"name":"","score":1}])", R"([{"rank":1,"name":"A","score":-1}])",
                            R"([{"rank":1,"name":"A","score":1}] x)", R"({"error":"the scores cannot be read"})"})
        EXPECT_FALSE(ParseWorldTableJson(bad)) << bad;
    const TWorldTable kept{*entries, 1765000000};
    const auto again = ParseWorldTableFile(FormatWorldTableFile(kept, good));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Entries, kept.Entries);
    EXPECT_EQ(again->Fetched, kept.Fetched);
    EXPECT_FALSE(ParseWorldTableFile("tidewick world table 1\nfetched -1\n[]"));
    EXPECT_FALSE(ParseWorldTableFile("tidewick world table 1\nfetched 5\n[{]"));
    EXPECT_FALSE(ParseWorldTableFile("[]"));
}

}  // namespace
