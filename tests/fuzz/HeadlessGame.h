#pragma once
// The whole game started headless once per fuzzing process, in the built
// game folder, for targets that need the real world or screens.
#include <cstdint>
#include <filesystem>

#include "game/Unit_pr.h"
#include "platform/Headless.h"

namespace fuzz {

// A clock that never moves: the targets drive the game by hand.
class StillClock : public platform::IClock {
public:
    int64_t Now() const override { return 0; }
    int64_t Frequency() const override { return 1'000'000; }
};

struct HeadlessGame {
    HeadlessGame() : app((platform::SetHeadless(true), true)), form(app, clock) {
        std::filesystem::current_path(TIDEWICK_RUN_DIR);
        app.CreateMainWindow(platform::WindowSettings{});
        form.FormCreate();
        form.GameImageList.ImageList.LoadFromFile("Data\\data2.zil");
        form.GameImageList.DeviceRestored();
    }
    StillClock clock;
    platform::Application app;
    TForm1 form;
};

// Lives as long as the process: libFuzzer ends it without running destructors.
inline TForm1& Game() {
    static HeadlessGame* game = new HeadlessGame();
    return game->form;
}

}  // namespace fuzz
