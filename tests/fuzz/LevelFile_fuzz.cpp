// libFuzzer target: the level loader, and for every file it accepts the whole
// level as play builds and runs it (tiles, treasure, the diver, fish on their
// paths, push-out and bites) for a second of ticks, then draws it, in the
// headless game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "game/Unit_pr.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"

namespace {

// A clock that never moves: the fuzzer drives the sprite engine by hand.
class StillClock : public platform::IClock {
public:
    int64_t Now() const override { return 0; }
    int64_t Frequency() const override { return 1'000'000; }
};

struct HeadlessGame {
    HeadlessGame() : app(true), form(app, clock) {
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

TForm1& Game() {
    static const bool headless = (platform::SetHeadless(true), true);
    (void)headless;
    static HeadlessGame* game = new HeadlessGame();  // lives as long as the fuzzing process
    return game->form;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TForm1& form = Game();
    form.LevelData = TLevelData{};  // every input starts from an empty level, so crashes reproduce
    const std::string error =
        LoadLevelBytes(std::string_view(reinterpret_cast<const char*>(data), size), form.LevelData, "fuzz");
    if (!error.empty()) return 0;

    form.BuildLevel();
    form.KeysDown[39] = true;  // the diver swims right and sinks into whatever is there
    for (int tick = 0; tick < 120; ++tick) {
        form.ZorvaSprite1.DeadFree();
        form.ZorvaSprite1.Move(0);
    }
    form.KeysDown[39] = false;
    // One frame of what the ticks left, wherever they flung the sprites.
    form.ZorvaScreen1.Clear(0, 0, 0, 0);
    form.ZorvaScreen1.BeginScene();
    form.ZorvaSprite1.Draw();
    form.ZorvaScreen1.EndScene();
    form.TearDownWorld();
    platform::ClearRecordedMessageBoxes();
    return 0;
}
