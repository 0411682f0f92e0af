/*
 * Runs the whole game headless inside a temporary working folder. The constructor checks for built
 * data, creates a randomly named folder, links the game data into it, writes a one-player config,
 * makes that folder current and starts the application and form with the fixed seed. StartLevel or
 * StartGame then takes the form into play. Tick drives the message loop until the form's tick
 * counter advances by one, and key presses arrive as posted messages. The destructor releases the
 * form before the application, restores the previous current folder and deletes the working
 * folder.
 */
#include "tools/autoplay/PlaySession.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "game/runs/RunKeeper.h"
#include "game/store/ConfigFile.h"
#include "game/Unit_pr.h"
#include "platform/GraphicsDevice.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"

namespace fs = std::filesystem;

namespace {

// Steps of the loop without a main tick after which the game counts as stuck.
constexpr int kMostStepsPerTick = 100;

// Tries up to 100 random names. create_directory returns false when the name already exists, so a
// collision simply tries another name. If every attempt collides, the function throws.
fs::path MakeSessionFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("tidewick-autoplay-" + std::to_string(rd()));
        if (fs::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot create a working folder");
}

// Data, Sounds and wdata of the built game, linked file by file so the
// session can put a level of its own beside them; settings stay out.
void LinkGameData(const fs::path& runDir, const fs::path& folder) {
    // Every call here takes ec, so a missing folder or a failed link is skipped without throwing,
    // and the session runs with whatever did link.
    std::error_code ec;
    for (const char* name : {"Sounds", "wdata"})
        if (fs::exists(runDir / name)) fs::create_directory_symlink(fs::absolute(runDir / name), folder / name, ec);
    fs::create_directory(folder / "Data", ec);
    for (const auto& file : fs::directory_iterator(runDir / "Data", ec))
        if (file.path().filename() != "server.ini")
            fs::create_symlink(fs::absolute(file.path()), folder / "Data" / file.path().filename(), ec);
}

}  // namespace

// previousFolder_ is captured before anything changes the current folder. When the data check
// fails, folder_ stays empty and form_ null, and error_ holds the reason.
PlaySession::PlaySession(const fs::path& runDir, uint32_t seed) : previousFolder_(fs::current_path()) {
    if (!fs::exists(runDir / "Data" / "data2.zil")) {
        error_ = "no built game data in " + runDir.string();
        return;
    }
    folder_ = MakeSessionFolder();
    LinkGameData(runDir, folder_);
    // One player who has every level group open, so no name is asked for.
    TConfigValues config;
    config.PlayerCount = 1;
    config.Players[0] = {"Autoplay", 10};
    // The config is written before the folder becomes current and before Start, so it is already
    // in place when the game starts.
    std::ofstream(folder_ / "Config.cfg", std::ios::binary) << FormatConfig(config);
    fs::current_path(folder_);
    Start(seed);
}

bool PlaySession::UseLevelFile(int level, const fs::path& levelFile) {
    if (folder_.empty()) return false;
    // Level 7, for example, becomes Data/data7.vdata. Removing first deletes only the symlink into
    // the built game, not the built file. copy_file, called without an overwrite option, then
    // writes a real file in its place.
    const fs::path target = folder_ / "Data" / ("data" + std::to_string(level) + ".vdata");
    std::error_code ec;
    fs::remove(target, ec);
    if (fs::copy_file(levelFile, target, ec)) return true;
    error_ = "cannot use the level file " + levelFile.string();
    return false;
}

PlaySession::~PlaySession() {
    // The form was built from *app_, so it is destroyed first. The current folder is restored
    // before remove_all, and ec keeps the destructor from throwing.
    form_.reset();
    app_.reset();
    std::error_code ec;
    fs::current_path(previousFolder_, ec);
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

void PlaySession::Start(uint32_t seed) {
    // Headless mode is set before the Application is constructed.
    platform::SetHeadless(true);
    app_ = std::make_unique<platform::Application>(true);
    app_->SetClock(clock_);
    app_->SetTitle("Tidewick");
    app_->CreateMainWindow(platform::WindowSettings{});
    form_ = std::make_unique<TForm1>(*app_, clock_);
    form_->FixedSeed = seed;
    form_->FormCreate();
    form_->FormShow();
    form_->Config.MusicOn = false;
    if (platform::GraphicsDevice* device = form_->ZorvaScreen1.Device()) device->SetFrameClock(&displayClock_);
    form_->ChangeState(gsMainMenu);
    // One tick settles the main menu. If it fails, error_ records why.
    Tick();
}

bool PlaySession::StartLevel(int level) {
    if (!form_) return false;
    error_.clear();
    // Back to the main menu as the exit menu's Yes does: the world goes too.
    if (form_->GameState != gsMainMenu) {
        form_->ChangeState(gsMainMenu);
        // LeaveState(gsPlaying) runs only when a level's world still has a player.
        if (form_->World.Player != nullptr) form_->LeaveState(gsPlaying);
        if (!Tick()) return false;
    }
    // Then into the level as the level groups do, past the intro.
    platform::ClearRecordedMessageBoxes();
    form_->World.ChooseLevel(level);
    form_->StartNewGame();
    form_->ChangeState(gsPlaying);
    if (form_->GameState != gsPlaying || form_->World.Player == nullptr) {
        const auto boxes = platform::RecordedMessageBoxes();
        error_ = boxes.empty() ? "level " + std::to_string(level) + " does not start" : boxes.back().text;
        // Returning to the main menu lets the next StartLevel begin from a known state.
        form_->ChangeState(gsMainMenu);
        return false;
    }
    // Play ticks, and so key-log times, count from the first tick of this level.
    playTicks_ = 0;
    return true;
}

bool PlaySession::StartGame(int level) {
    if (!form_) return false;
    error_.clear();
    // Recording is switched on before the new game, so FinishedRun can later return its whole run.
    form_->Runs->SetRecording(true);
    if (form_->GameState != gsMainMenu) form_->ChangeState(gsMainMenu);
    form_->LeaveState(gsMainMenu);
    form_->World.ChooseLevel(level);
    form_->StartNewGame();
    // Unlike StartLevel, this path enters the intro state and ticks through it.
    form_->EnterState(gsLevelIntro);
    return TickUntilPlayOrEnd();
}

bool PlaySession::TickUntilPlayOrEnd() {
    // An introduction and a level's end take 700 ticks; a failed level load goes back to the menus.
    for (int i = 0; i < 2000; ++i) {
        const uint8_t state = form_->GameState;
        if (state == gsPlaying || state == gsGameOver || state == gsGameFinished) {
            playTicks_ = 0;
            return true;
        }
        if (state != gsLevelIntro && state != gsLevelComplete) break;
        if (!Tick()) return false;
    }
    error_ = "the game left its levels";
    return false;
}

std::string PlaySession::FinishedRun() const { return form_ ? form_->Runs->FinishedRun() : std::string(); }

TWorld& PlaySession::World() { return form_->World; }

bool PlaySession::Playing() const { return form_ && form_->GameState == gsPlaying; }

bool PlaySession::Tick() {
    // The loop stops once TicksRun reaches target, for example 41 becoming 42. It also stops when
    // the application terminates or after 100 steps without a tick. Each step advances clock_ and
    // runs messages, timers and idle work.
    const uint64_t target = form_->TicksRun + 1;
    for (int step = 0; step < kMostStepsPerTick && form_->TicksRun < target; ++step) {
        clock_.Step();
        app_->ProcessMessages();
        app_->FireDueTimers();
        app_->Idle();
        if (app_->Terminated()) break;
    }
    if (form_->TicksRun < target) {
        error_ = "the main tick stopped";
        return false;
    }
    // This counts every successful tick, including ticks outside play. StartLevel,
    // TickUntilPlayOrEnd and RestartPlayTicks reset it.
    ++playTicks_;
    return true;
}

void PlaySession::LogKey(int vk, const char* change) {
    if (keyLog_ == nullptr) return;
    // Any key other than Left, Right or Up is logged as Down.
    const char* name = vk == platform::VK_LEFT    ? "Left"
                       : vk == platform::VK_RIGHT ? "Right"
                       : vk == platform::VK_UP    ? "Up"
                                                  : "Down";
    *keyLog_ << playTicks_ << " key " << change << " " << name << "\n";
}

void PlaySession::KeyDown(int vk) {
    LogKey(vk, "down");
    // The message is only queued here. ProcessMessages in the next Tick delivers it.
    app_->PostMessage(
        platform::PlatformMessage{platform::MessageKind::KeyDown, app_->WindowId(), static_cast<uint32_t>(vk), 0});
}

void PlaySession::KeyUp(int vk) {
    LogKey(vk, "up");
    app_->PostMessage(
        platform::PlatformMessage{platform::MessageKind::KeyUp, app_->WindowId(), static_cast<uint32_t>(vk), 0});
}
