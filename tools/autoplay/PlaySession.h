#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Application.h"
#include "platform/TickClock.h"

class TForm1;
class TWorld;

// The whole game, headless, in a working folder of its own that links the
// built game data: started once with a fixed seed, then taken straight into
// play of one level after another and stepped one main tick at a time.
// Input reaches it only as key messages, as a keyboard's would.
class PlaySession {
public:
    // `runDir` holds the built game (Data/, Sounds/, wdata/).
    PlaySession(const std::filesystem::path& runDir, uint32_t seed);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Empty while the game runs; otherwise what went wrong.
    const std::string& Error() const { return error_; }

    // Replaces Data/data<level>.vdata in the session's folder with a file of one's own.
    bool UseLevelFile(int level, const std::filesystem::path& levelFile);
    // Ends the level in play, if any, and starts `level` with a new game's
    // lives and score, past the intro. False (and Error says why) when it does not start.
    bool StartLevel(int level);

    // A whole game as a player starts one: a new game on `level` (the first
    // of a level group) from the main menu, its run recorded, ticking through
    // the introduction until play begins. False (and Error says why) when it does not.
    bool StartGame(int level);
    // Ticks until play begins on the next level, or the game is over; false when neither comes.
    bool TickUntilPlayOrEnd();
    // Play ticks count from now.
    void RestartPlayTicks() { playTicks_ = 0; }
    // The run of the game that ended last; empty before one has ended.
    std::string FinishedRun() const;

    // Runs the loop until the main tick has fired once more; false when it does not fire.
    bool Tick();
    // A key message for the next tick.
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    // Writes every arrow key message as an input-script line ("T key down Right"),
    // T counted in ticks of play: the script of the run, to replay at an offset.
    void LogKeys(std::ostream* log) { keyLog_ = log; }

    // The world of the level in play: what the bot looks at.
    TWorld& World();
    // The game is in play (not paused, not over, not between levels).
    bool Playing() const;
    uint64_t PlayTicks() const { return playTicks_; }

private:
    void Start(uint32_t seed);

    std::filesystem::path previousFolder_;
    std::filesystem::path folder_;
    platform::TickClock clock_;
    // Times the display: it stands still, so after the first frame none is
    // due and frames are never rasterised (nobody watches a bot's game).
    struct StillClock final : platform::IClock {
        int64_t Now() const override { return 1; }
        int64_t Frequency() const override { return 1'000'000; }
    } displayClock_;
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<TForm1> form_;
    uint64_t playTicks_ = 0;
    std::string error_;
    std::ostream* keyLog_ = nullptr;
    void LogKey(int virtualKey, const char* change);
};
