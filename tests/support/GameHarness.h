#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Unit_pr.h"
#include "platform/MessageBox.h"
#include "support/GameFolder.h"
#include "support/FakeClock.h"

// Config.cfg's values with one player, `name`, who has reached level group `levelReached`.
TConfigValues OnePlayerConfig(const std::string& name, int levelReached = 1);

// Starts the whole game headless in a temporary working folder holding the
// built data files, feeds it window messages and runs it tick by tick on a
// fake clock (120 ticks a second).
class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The working folder; write files (a Config.cfg, say) here before Start.
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

    // Creates the main window and shows it, as the program entry does.
    // `seed`, when given, replaces the random seed taken from the clock.
    void Start(std::optional<uint32_t> seed = std::nullopt);
    // Ends the game as quitting does and starts it again in the same folder, as the next start of the program.
    void Restart(std::optional<uint32_t> seed = std::nullopt);
    // The usual start of a test: Config.cfg with the one player `player`, who
    // has reached level group `levelReached`; the game started and taken past
    // the logo into the main menu, one tick run there.
    void StartInMainMenu(const std::string& player = "Nemo", int levelReached = 1,
                         std::optional<uint32_t> seed = std::nullopt);

    // Window messages, dispatched on the next tick.
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);
    void PressKey(int virtualKey);  // down and up
    void TypeChar(unsigned char cp1251);
    void TypeText(const std::string& cp1251);
    void MouseMove(int x, int y);
    void LeftDown(int x, int y);
    void LeftUp(int x, int y);
    void Click(int x, int y);

    // A new game straight into play on `level`, past the level choice and its
    // introduction, with one tick run.
    void StartPlayingLevel(int level);

    // Runs the loop until the main tick has fired `ticks` more times.
    void RunTicks(int ticks);
    // One pass of the loop after advancing the clock by `microseconds`.
    void Step(int64_t microseconds);

    // The back buffer as ARGB rows (empty before Start), one pixel of it, and a PNG of it.
    std::vector<uint32_t> BackBuffer(int* width = nullptr, int* height = nullptr);
    uint32_t PixelAt(int x, int y);
    bool SaveScreenshot(const std::filesystem::path& pngFile);

    TForm1& Form() { return *form_; }
    platform::Application& App() { return *app_; }
    FakeClock& Clock() { return clock_; }
    std::vector<platform::RecordedMessageBox> MessageBoxes() const { return platform::RecordedMessageBoxes(); }

private:
    void NewApplication();
    void Post(platform::MessageKind kind, uint32_t wParam, uint32_t lParam = 0);

    std::filesystem::path previousFolder_;
    GameFolder folder_;
    FakeClock clock_;
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<TForm1> form_;
};
