// Watching kept runs from the high-score screen: the run checked like any
// outside file, played by the game's program in a window of its own, and the
// session that asked left as it was. The world table's runs come from the
// real score server on loopback.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/ZorvaGUIWidgets.h"
#include "game/online/ScoreRecord.h"
#include "game/runs/RunWatch.h"
#include "game/runs/RunWatcher.h"
#include "game/shell/GameVersion.h"
#include "game/store/ConfigFile.h"
#include "game/store/TextCodec.h"
#include "platform/VirtualKeys.h"
#include "game/script/ScriptedRun.h"
#include "game/script/ScriptParser.h"
#include "support/GameFolder.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/ScoreServerProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Both the level data and the game's program must exist, since these tests run the program itself.
bool HaveGame() { return fs::exists(fs::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil") && fs::exists(GameProgram()); }

fs::path ShotsFolder() { return fs::path(TIDEWICK_RUN_DIR).parent_path() / "shots"; }

// A short run of Ann's: a second of swimming right, then its end.
std::string ShortRun(const std::string& version = GameVersion(), long score = 150) {
    // Uses the current game version by default, so the run is one this build will watch. Right is
    // held from tick 60 to 180 and the run ends at 240. `score` changes only the end line, which
    // is what a local run's file name and a table row are matched by.
    return "run game \"" + version +
           "\"\n"
           "run player \"Ann\"\n"
           "run start level 1 lives 3 heart yes groups 1\n"
           "seed 7\n"
           "60 key down Right\n"
           "180 key up Right\n"
           "run end 240 score " +
           std::to_string(score) + " level 1\n";
}

// ReadWatchableRun sorts a run's text into one fault kind. Detail must be empty exactly when there
// is no fault.
TEST(WatchableRun, TakesAGoodRunAndNamesWhatIsWrongWithOthers) {
    struct Case {
        const char* what;
        std::string text;
        TWatchFault fault;
    };
    // Appending kMaxWatchedRunBytes bytes makes the text exceed the limit whatever ShortRun's
    // length. A different version gets its own fault, apart from Damaged.
    const Case cases[] = {
        {"good", ShortRun(), TWatchFault::None},
        {"too large", ShortRun() + std::string(kMaxWatchedRunBytes, '#'), TWatchFault::TooLarge},
        {"not a script", "\x01\x02 binary", TWatchFault::Damaged},
        {"a script, not a run", "seed 1\n10 key press Left\n", TWatchFault::Damaged},
        {"no end", ShortRun().substr(0, ShortRun().find("run end")), TWatchFault::Damaged},
        {"input after the end", ShortRun() + "500 key press Left\n", TWatchFault::Damaged},
        {"another version", ShortRun("0.0-other"), TWatchFault::OtherVersion},
    };
    for (const Case& c : cases) {
        const TWatchableRun run = ReadWatchableRun(c.text);
        EXPECT_EQ(run.Fault, c.fault) << c.what << ": " << run.Detail;
        EXPECT_EQ(run.Detail.empty(), c.fault == TWatchFault::None) << c.what;
    }
}

// TKeysHeld lists held keys in the order first pressed and ignores repeats. A mouse press adds
// "Mouse L", a key up removes only that key, and a focus loss clears the list.
TEST(WatchableRun, KeysHeldInTheOrderPressedAndLetGoOnRelease) {
    TKeysHeld held;
    const auto key = [](ScriptEventKind kind, const char* name) {
        ScriptEvent e;
        e.Kind = kind;
        e.Key = name;
        return e;
    };
    held.Apply(key(ScriptEventKind::KeyDown, "Right"));
    held.Apply(key(ScriptEventKind::KeyDown, "G"));
    held.Apply(key(ScriptEventKind::KeyDown, "Right"));  // a key's repeat holds it once
    ScriptEvent mouse;
    mouse.Kind = ScriptEventKind::MouseDown;
    held.Apply(mouse);
    EXPECT_EQ(held.Names(), (std::vector<std::string>{"Right", "G", "Mouse L"}));
    held.Apply(key(ScriptEventKind::KeyUp, "Right"));
    EXPECT_EQ(held.Names(), (std::vector<std::string>{"G", "Mouse L"}));
    ScriptEvent focus;
    focus.Kind = ScriptEventKind::FocusLost;
    held.Apply(focus);
    EXPECT_TRUE(held.Names().empty());
}

// Only key downs count: Escape asks to leave, F to go faster, and any other key, the run's own
// included, asks nothing. Pad buttons count only on the change from up to down, so the same state
// twice gives Nothing.
TEST(WatchableRun, TheWatchersKeysGoFasterAndLeave) {
    platform::InputEvent down;
    down.kind = platform::InputKind::KeyDown;
    down.scancode = platform::ScancodeFromKeyName("Escape");
    EXPECT_EQ(WatchAskOf(down), TWatchAsk::Leave);
    down.scancode = platform::ScancodeFromKeyName("F");
    EXPECT_EQ(WatchAskOf(down), TWatchAsk::Faster);
    down.scancode = platform::ScancodeFromKeyName("Right");  // the run's keys are the run's alone
    EXPECT_EQ(WatchAskOf(down), TWatchAsk::Nothing);
    platform::InputEvent up = down;
    up.kind = platform::InputKind::KeyUp;
    up.scancode = platform::ScancodeFromKeyName("Escape");
    EXPECT_EQ(WatchAskOf(up), TWatchAsk::Nothing);
    // A pad's buttons count as they go down, not while held.
    platform::PadState before, now;
    now.Buttons[static_cast<size_t>(platform::PadButton::B)] = true;
    EXPECT_EQ(PadWatchAskOf(before, now), TWatchAsk::Leave);
    EXPECT_EQ(PadWatchAskOf(now, now), TWatchAsk::Nothing);
    platform::PadState x;
    x.Buttons[static_cast<size_t>(platform::PadButton::X)] = true;
    EXPECT_EQ(PadWatchAskOf(before, x), TWatchAsk::Faster);
    platform::PadState a;
    a.Buttons[static_cast<size_t>(platform::PadButton::A)] = true;
    EXPECT_EQ(PadWatchAskOf(before, a), TWatchAsk::Nothing);
    // The watching speed cycles 1, 2, 4 and back to 1.
    EXPECT_EQ(NextWatchSpeed(1), 2);
    EXPECT_EQ(NextWatchSpeed(2), 4);
    EXPECT_EQ(NextWatchSpeed(4), 1);
}

// The run played as the watching program plays it, headless, with a
// screenshot while its player holds two keys.
TEST(WatchedRun, ShowsTheKeysHeldInTheCorner) {
    if (!HaveGame()) GTEST_SKIP() << "game not built";
    // Right goes down at 420 and Down at 500, and the screenshot pushed below comes at 640, before
    // the end at 660, so both keys are held in the picture.
    InputScript run = ParseScript("run game \"" + std::string(GameVersion()) +
                                  "\"\n"
                                  "run player \"Ann\"\n"
                                  "run start level 1 lives 3 heart yes groups 1\n"
                                  "seed 7\n"
                                  "420 key down Right\n"
                                  "500 key down Down\n"
                                  "run end 660 score 0 level 1\n");
    fs::create_directories(ShotsFolder());
    const fs::path shot = ShotsFolder() / "watch-run.png";
    fs::remove(shot);
    ScriptEvent screenshot;
    screenshot.Tick = 640;
    screenshot.Kind = ScriptEventKind::Screenshot;
    screenshot.Text = shot.string();
    // Added to the parsed events rather than to the run's text, so the run lines themselves hold
    // only input.
    run.Events.push_back(screenshot);
    ScriptedRunOptions options;
    // Watch makes the scripted run play as the watching program does.
    options.Watch = true;
    // The program plays in the game's folder, beside its data.
    const fs::path was = fs::current_path();
    fs::current_path(TIDEWICK_RUN_DIR);
    {
        // Scoped so the run is destroyed while the current folder is still the game's, before the
        // old folder is restored.
        ScriptedRun watched(run, options);
        EXPECT_EQ(watched.Run(), 0);
    }
    fs::current_path(was);
    EXPECT_GT(fs::file_size(shot), 0u);
}

// The watching program itself refuses what it cannot play, before any window opens.
TEST(WatchedRun, TheProgramRefusesARunItCannotPlay) {
    if (!HaveGame()) GTEST_SKIP() << "game not built";
    const GameFolder folder;
    folder.WriteFile("other.run", ShortRun("0.0-other"));
    folder.WriteFile("damaged.run", "run game \"x\"\nnot a run\n");
    folder.WriteFile("large.run", ShortRun() + std::string(kMaxWatchedRunBytes, '#'));
    struct Case {
        const char* file;
        const char* words;
    };
    // A missing file is expected to fail with the system's "No such file" text.
    for (const Case& c : {Case{"other.run", "version 0.0-other"}, Case{"damaged.run", "damaged"},
                          Case{"large.run", "too large"}, Case{"missing.run", "No such file"}}) {
        const ProgramResult r =
            RunProgram("/usr/bin/env", {"-u", "DISPLAY", GameProgram(), "--watch", c.file}, "", folder.Path().string());
        EXPECT_EQ(r.status, 3) << c.file << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.file << ": " << r.err;
    }
}

class WatchRuns : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveGame()) GTEST_SKIP() << "game not built";
    }
    // Writes a table whose first row, Ann at 150, matches ShortRun's default score, while Bo's 120
    // matches no run. It points the form at the game's program for watching, then goes through the
    // main menu to the high scores, with ticks between so the screen builds its watch buttons.
    void StartWithTable() {
        TConfigValues v = OnePlayerConfig("Ann");
        v.HiScores[0] = {"1", "Ann", "150"};
        v.HiScores[1] = {"2", "Bo", "120"};
        h.WriteFile("Config.cfg", FormatConfig(v));
        h.Start();
        h.Form().WatchProgram = GameProgram();
        h.Form().ChangeState(gsMainMenu);
        h.RunTicks(1);
        h.Form().ChangeState(gsHiScores);
        h.RunTicks(2);
    }
    // Clicks the middle of the row's watch button, moving the mouse first with ticks between. The
    // button must be visible and enabled or the test stops.
    void ClickWatch(size_t row) {
        TZorvaButton* b = h.Form().WatchButtons[row];
        ASSERT_TRUE(b != nullptr && b->Visible && b->Enabled) << "row " << row;
        const int x = b->X + b->Width / 2, y = b->Y + b->Height / 2;
        h.MouseMove(x, y);
        h.RunTicks(2);
        h.Click(x, y);
        h.RunTicks(2);
    }
    // Ticks on while real time passes, until the download and the watching are over.
    void TickUntilWatched() {
        // Real time bounds the loop, not ticks. The sleep gives the download and the watching
        // program time to progress, and the 60-second limit ends a hang with a failure.
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (h.Form().WatchingRun() && Clock::now() < end) {
            h.RunTicks(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(h.Form().WatchingRun());
        h.RunTicks(2);
    }
    // -2 when no watcher was made, a value apart from the 0 the tests expect from a watched run.
    int WatchedStatus() { return h.Form().RunWatcher ? h.Form().RunWatcher->LastStatus() : -2; }
    GameHarness h;
};

// Score 150 in the file name matches Ann's row. After watching, the settings files are byte for
// byte the same and no other settings files appear. Runs still holds the one file, the screen is
// back on the high scores and the player is still Ann.
TEST_F(WatchRuns, ALocalRunPlaysAndLeavesTheSettingsByteForByte) {
    fs::create_directories(h.Folder() / "Runs");
    h.WriteFile("Runs/2026-12-15_07-00-00_150.run", ShortRun());
    h.WriteFile("Comfort.cfg", "speed 80\n");
    StartWithTable();
    const std::string config = h.ReadFile("Config.cfg");
    const std::string comfort = h.ReadFile("Comfort.cfg");
    ASSERT_FALSE(config.empty());
    fs::create_directories(ShotsFolder());
    EXPECT_TRUE(h.SaveScreenshot(ShotsFolder() / "hiscores-watch.png"));
    EXPECT_TRUE(h.Form().WatchButtons[0]->Visible);  // Ann's run is kept
    EXPECT_FALSE(h.Form().WatchButtons[1]->Visible);  // Bo's is not
    ClickWatch(0);
    EXPECT_TRUE(h.Form().WatchingRun());
    EXPECT_FALSE(h.Form().WatchButtons[0]->Enabled);  // one run at a time
    EXPECT_TRUE(h.Form().MusicHushedForWatching);
    TickUntilWatched();
    EXPECT_EQ(WatchedStatus(), 0);
    EXPECT_TRUE(h.MessageBoxes().empty());
    EXPECT_EQ(h.ReadFile("Config.cfg"), config);
    EXPECT_EQ(h.ReadFile("Comfort.cfg"), comfort);
    EXPECT_FALSE(fs::exists(h.Folder() / "Controls.cfg"));
    EXPECT_FALSE(fs::exists(h.Folder() / "Unsent.cfg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(h.Folder() / "Runs"), fs::directory_iterator{}), 1);
    EXPECT_EQ(h.Form().GameState, gsHiScores);
    EXPECT_EQ(h.Form().Config.PlayerName, "Ann");
    EXPECT_TRUE(h.Form().WatchButtons[0]->Enabled);
    EXPECT_FALSE(h.Form().MusicHushedForWatching);
}

TEST_F(WatchRuns, ALocalRunOfAnotherVersionIsRefusedWithAClearMessageWhenItsButtonIsPressedByKeys) {
    fs::create_directories(h.Folder() / "Runs");
    h.WriteFile("Runs/2026-12-15_07-00-00_150.run", ShortRun("0.0-other"));
    StartWithTable();
    // By keys, as every button of the menus: Tab reaches the row's button, Enter presses it.
    for (int i = 0; i < 6 && h.Form().ZorvaGUI1.Highlighted() != h.Form().WatchButtons[0]; ++i) {
        h.PressKey(platform::VK_TAB);
        h.RunTicks(2);
    }
    ASSERT_EQ(h.Form().ZorvaGUI1.Highlighted(), h.Form().WatchButtons[0]);
    h.PressKey(platform::VK_RETURN);
    h.RunTicks(2);
    EXPECT_FALSE(h.Form().WatchingRun());
    // Refusal is a single message box mentioning the other version, and nothing is being watched.
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_NE(h.MessageBoxes()[0].TextUtf8().find("another version"), std::string::npos);
}

// The world table's entries with the runs the server holds for them.
class WorldRuns : public WatchRuns {
protected:
    void SetUp() override {
        WatchRuns::SetUp();
        // The base SetUp may have skipped the test, and then no server is started.
        if (IsSkipped()) return;
        server = std::make_unique<ScoreServerProcess>(db);
        ASSERT_TRUE(server->Running());
    }
    // Gets a token from the server's version reply, then posts a score record built with it. The
    // server must answer "OK\n".
    void Upload(const std::string& name, int score) {
        const std::string token =
            ServerValueFromReply(LoopbackGet(server->Port(), "/cgi/version.pl?version&prg=Tidewick").body);
        ASSERT_EQ(LoopbackGet(server->Port(), "/cgi/version.pl?hs&prg=Tidewick&inf=" +
                                                  EncodeText(BuildScoreRecord({name, score, 'T', token, ""})))
                      .body,
                  "OK\n");
    }
    // Every score verified, each with `runs[i]` as its run, as an operator's tools would leave them.
    void KeepRuns(const std::vector<std::string>& runs) {
        // Writes straight to the server's database. Every score is marked verified with 240 run
        // ticks, ShortRun's end tick. Each runs[i] then goes to the score at OFFSET i by
        // descending score: Marina 900 gets runs[0], Reef 800 runs[1], Pearl 700 runs[2], and Kelp
        // none. The busy timeout waits out the server's own hold on the file.
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
        sqlite3_busy_timeout(c, 5000);
        EXPECT_EQ(sqlite3_exec(c, "UPDATE scores SET status = 'verified', run_ticks = 240", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (size_t i = 0; i < runs.size(); ++i) {
            sqlite3_stmt* s = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(c,
                                         "INSERT OR REPLACE INTO runs (score_id, run, game, received) "
                                         "SELECT id, ?, ?, 0 FROM scores ORDER BY score DESC LIMIT 1 OFFSET ?",
                                         -1, &s, nullptr),
                      SQLITE_OK);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the
            // statement.
            sqlite3_bind_text(s, 1, runs[i].data(), static_cast<int>(runs[i].size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, GameVersion(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, static_cast<int>(i));
            EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
        }
        sqlite3_close(c);
    }
    void OpenWorldTable() {
        // server.ini must be written before the game starts so it reads the loopback server's
        // address. Then it waits up to 20 seconds for the fetch, and the table must end up Fresh.
        h.WriteFile("Data/server.ini", server->ServerIni());
        StartWithTable();
        h.Form().ShowWorldView(true);
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (h.Form().WorldTable.Fetch && Clock::now() < end) {
            h.RunTicks(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        h.RunTicks(2);
        ASSERT_EQ(h.Form().WorldTable.Status, TWorldTableStatus::Fresh);
    }
    // The base's `h` is constructed before this member, so its folder is ready here.
    fs::path db = h.Folder() / "scores.db";
    std::unique_ptr<ScoreServerProcess> server;
};

TEST_F(WorldRuns, AGoodRunPlaysAndDamagedOrOversizedOnesGiveAMessageAndNothingPlays) {
    Upload("Marina", 900);
    Upload("Reef", 800);
    Upload("Pearl", 700);
    Upload("Kelp", 600);
    KeepRuns({ShortRun(), "run game \"" + std::string(GameVersion()) + "\"\nthis is no run\n",
              ShortRun() + std::string(kMaxWatchedRunBytes + 100, '#')});
    OpenWorldTable();
    const std::string config = h.ReadFile("Config.cfg");
    EXPECT_TRUE(h.Form().WatchButtons[0]->Visible);
    EXPECT_FALSE(h.Form().WatchButtons[3]->Visible);  // Kelp's score has no run
    fs::create_directories(ShotsFolder());
    EXPECT_TRUE(h.SaveScreenshot(ShotsFolder() / "world-table-watch.png"));

    ClickWatch(0);
    TickUntilWatched();
    EXPECT_EQ(WatchedStatus(), 0);
    EXPECT_TRUE(h.MessageBoxes().empty());

    struct Case {
        size_t row;
        const char* words;
    };
    // Message boxes and the watcher are cleared before each row, so an empty RunWatcher afterwards
    // shows nothing started for that row, and the single box is that row's.
    for (const Case& c : {Case{1, "damaged"}, Case{2, "too large"}}) {
        platform::ClearRecordedMessageBoxes();
        h.Form().RunWatcher.reset();
        ClickWatch(c.row);
        TickUntilWatched();
        EXPECT_FALSE(h.Form().RunWatcher) << "row " << c.row << ": nothing plays";
        ASSERT_EQ(h.MessageBoxes().size(), 1u) << "row " << c.row;
        EXPECT_NE(h.MessageBoxes()[0].TextUtf8().find(c.words), std::string::npos) << h.MessageBoxes()[0].TextUtf8();
    }
    // Neither the played run nor the refused ones changed the settings.
    EXPECT_EQ(h.ReadFile("Config.cfg"), config);
}

}  // namespace
