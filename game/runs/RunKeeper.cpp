/*
 * Records the input of each new game and saves it when the game ends. The constructor routes every
 * message and focus change the app receives into Received, which hands it to the recorder with the
 * game's tick, or drops the recorder once the game is left. GameStarts picks the seed, resets the
 * game through StartAlike and creates a recorder only when recording and not replaying. GameEnds
 * turns the recorder's text into the finished run, saves it to the runs folder and prunes the kept
 * runs.
 */
#include "game/runs/RunKeeper.h"

#include <cstdio>

#include "game/menus/MenuSprites.h"
#include "game/shell/GameVersion.h"
#include "game/runs/RunFolder.h"
#include "game/runs/RunRecorder.h"
#include "game/store/ConfigFile.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"
#include "platform/GameLocation.h"

namespace {

// The lives of every recorded start; a run's start line is rejected unless it has this count.
constexpr int kNewGameLives = 3;

}  // namespace

TRunKeeper::TRunKeeper(TForm1& form) : form_(form) {
    // Both lambdas capture this, so the destructor clears the observer before the keeper goes
    // away.
    form_.App.SetReceivedInputObserver(
        [this](const platform::PlatformMessage& m) { Received([&m](TRunRecorder& r, int64_t t) { r.Message(m, t); }); },
        [this](bool focused) { Received([focused](TRunRecorder& r, int64_t t) { r.Focus(focused, t); }); });
}

TRunKeeper::~TRunKeeper() { form_.App.SetReceivedInputObserver(nullptr, nullptr); }

std::filesystem::path TRunKeeper::Folder() { return platform::SettingsFolder() / kRunsFolderName; }

// Ticks count from the TicksRun saved in GameStarts: a game started at 1000 is at tick 60 when
// TicksRun reaches 1060.
int64_t TRunKeeper::GameTicks() const { return static_cast<int64_t>(form_.TicksRun - startTick_); }

// Only these states count as inside a game; the menus, game over and any other state do not.
bool TRunKeeper::InGame() const {
    switch (form_.GameState) {
    case gsLevelIntro:
    case gsPlaying:
    case gsPause:
    case gsExitGameMenu:
    case gsLevelComplete: return true;
    default: return false;
    }
}

void TRunKeeper::Received(const std::function<void(TRunRecorder&, int64_t)>& record) {
    if (!recorder_) return;
    // Back in the menus without a score panel: the game was left, and its run with it.
    if (!InGame()) {
        recorder_.reset();
        return;
    }
    // The tick given is relative to the game's start, not the app's.
    record(*recorder_, GameTicks());
}

void TRunKeeper::StartAlike(uint32_t seed) {
    form_.SeedRandom(seed);
    form_.KeysDown.fill(false);
    form_.ClearKeysReleased();
    // The pointer's trail draws random numbers as it goes: it starts afresh.
    for (int i = 0; i < form_.ZorvaSprite1.Count(); ++i) {
        TSprite* s = form_.ZorvaSprite1.Items(i);
        if (s != nullptr && s->Name == "cursorballon") s->Kill();
    }
    form_.ZorvaSprite1.DeadFree();
    if (TCursor* cursor = form_.MouseCursor) {
        cursor->AnimTicks = 1;
        cursor->TrailTicks = 0;
        cursor->SetPatternIndex(0);
        cursor->Visible = true;
    }
    // Cells a short level file leaves alone come from this game's levels only.
    form_.World.LevelData = TLevelData{};
}

void TRunKeeper::GameStarts() {
    const uint32_t seed =
        replaySeed_ ? *replaySeed_
                    : static_cast<uint32_t>(form_.Random(65536)) << 16 | static_cast<uint32_t>(form_.Random(65536));
    StartAlike(seed);
    // Clearing these keeps FinishedRun and SavedRun from reporting the previous game.
    recorder_.reset();
    finishedRun_.clear();
    savedRun_.clear();
    // Taken after StartAlike, so the game's first tick is 0.
    startTick_ = form_.TicksRun;
    // Replays and unrecorded sessions get no recorder, so Received ignores their input.
    if (!recording_ || replaySeed_) return;
    TRunHeader header;
    header.Game = GameVersion();
    // The name is stored in the code page with padding; the header holds it as UTF-8.
    header.Player = platform::Cp1251ToUtf8(StripPadding(form_.Config.PlayerName));
    header.Start = TRunStart{form_.World.Level, kNewGameLives, true, form_.MaxLevel, form_.World.SpeedPercent};
    recorder_ = std::make_unique<TRunRecorder>(header, seed);
}

void TRunKeeper::GameEnds() {
    if (!recorder_) {
        finishedRun_.clear();
        return;
    }
    // The end tick is the game's tick now; Finish appends the end line to the recorded text.
    finishedRun_ = recorder_->Finish(TRunEnd{GameTicks(), form_.World.Score, form_.World.Level});
    recorder_.reset();
    std::string error;
    const std::optional<std::filesystem::path> saved = SaveRun(Folder(), finishedRun_, Now(), form_.World.Score, error);
    // On failure the finished run is still kept in memory, but SavedRun stays empty and nothing is
    // pruned.
    if (!saved) {
        std::fprintf(stderr, "tidewick: the run of this game could not be saved: %s\n", error.c_str());
        return;
    }
    savedRun_ = *saved;
    PruneRuns(Folder(), form_.Config.HiScores);
}
