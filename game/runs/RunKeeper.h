#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TForm1;
class TRunRecorder;

// Keeps the run of every game: from the start of a new game to game over or
// the end of the last level it records the input the game receives, then
// saves the run into Runs/ beside the settings file and holds it for the
// upload. A game left through the exit menu leaves no run.
//
// Every game also starts the same way, recorded or replayed, so that its run
// replays exactly: a random seed of its own, no key held, no sprite but the
// pointer, which starts a fresh trail of bubbles.
class TRunKeeper {
public:
    explicit TRunKeeper(TForm1& form);
    ~TRunKeeper();
    TRunKeeper(const TRunKeeper&) = delete;
    TRunKeeper& operator=(const TRunKeeper&) = delete;

    // Off until a session that is played turns it on.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    // The games that follow replay a run: they start with `seed`, and nothing is recorded.
    void ReplayWithSeed(uint32_t seed) { replaySeed_ = seed; }

    // Called at the end of StartNewGame, and when the score panel comes up.
    void GameStarts();
    void GameEnds();

    // The run of the game that ended last; empty when it was not recorded.
    const std::string& FinishedRun() const { return finishedRun_; }
    // Where the last run was saved; empty when none was.
    const std::filesystem::path& SavedRun() const { return savedRun_; }
    // The ticks since the game started.
    int64_t GameTicks() const;

    // The folder the runs go to (Runs/ beside the settings file).
    static std::filesystem::path Folder();
    // The clock that names the run files (tests set their own).
    std::function<std::time_t()> Now = [] { return std::time(nullptr); };

private:
    void StartAlike(uint32_t seed);
    void Received(const std::function<void(TRunRecorder&, int64_t)>& record);
    bool InGame() const;

    TForm1& form_;
    bool recording_ = false;
    std::optional<uint32_t> replaySeed_;
    std::unique_ptr<TRunRecorder> recorder_;
    uint64_t startTick_ = 0;
    std::string finishedRun_;
    std::filesystem::path savedRun_;
};
