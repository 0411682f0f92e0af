// What one tick of the game costs headless, every frame rasterised by the
// software renderer: the main menu, play on the first and the last level, the
// world's logic alone on those levels, and loading the world's pictures
// (Data/data2.zil).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "game/Unit_pr.h"
#include "game/store/ConfigFile.h"
#include "platform/Headless.h"

namespace fs = std::filesystem;

namespace {

// A clock that the benchmark moves one tick at a time.
class TickClock : public platform::IClock {
public:
    int64_t Now() const override { return now_; }
    int64_t Frequency() const override { return 1'000'000; }
    void Advance() { now_ += 1'000'000 / 120 + 1; }

private:
    int64_t now_ = 0;
};

// A working folder with the built data and one player who has reached every level group.
fs::path MakeGameFolder() {
    std::random_device rd;
    const fs::path folder = fs::temp_directory_path() / ("tidewick-bench-" + std::to_string(rd()));
    fs::create_directories(folder);
    for (const char* name : {"Data", "Sounds", "wdata"}) {
        fs::create_directory_symlink(fs::path(TIDEWICK_RUN_DIR) / name, folder / name);
    }
    TConfigValues values;
    values.PlayerCount = 1;
    values.Players[0].Name = "Bench";
    values.Players[0].LevelReached = 9;
    std::string error;
    WriteConfigFile(folder / kConfigFileName, values, error);
    return folder;
}

struct BenchGame {
    BenchGame() : folder(MakeGameFolder()), app((platform::SetHeadless(true), true)), form(app, clock) {
        fs::current_path(folder);
        app.CreateMainWindow(platform::WindowSettings{});
        form.FormCreate();
        form.FormShow();
        // Every frame is rasterised, as a display with no limit would show them.
        form.ZorvaScreen1.Device()->SetPresentPacing(false);
    }
    ~BenchGame() {
        form.FormDestroy();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Tick() {
        clock.Advance();
        form.ZorvaTimer1Timer();
    }

    fs::path folder;
    TickClock clock;
    platform::Application app;
    TForm1 form;
};

// Starts a new game on the level and runs its introduction until play begins.
bool StartLevel(BenchGame& game, int level) {
    game.form.ChangeState(gsMainMenu);
    game.form.World.ChooseLevel(level);
    game.form.StartNewGame();
    game.form.ChangeState(gsLevelIntro);
    for (int i = 0; i < 2000 && game.form.GameState != gsPlaying; ++i) game.Tick();
    return game.form.GameState == gsPlaying;
}

void BM_MainMenuTick(benchmark::State& state) {
    BenchGame game;
    game.form.ChangeState(gsMainMenu);
    for (int i = 0; i < 120; ++i) game.Tick();
    for (auto _ : state) game.Tick();
}
BENCHMARK(BM_MainMenuTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayTick(benchmark::State& state) {
    BenchGame game;
    if (!StartLevel(game, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level never started");
        return;
    }
    for (auto _ : state) {
        if (game.form.GameState != gsPlaying) {
            state.SkipWithError("play ended");
            return;
        }
        game.Tick();
    }
}
BENCHMARK(BM_PlayTick)->Arg(1)->Arg(27)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The world's own work in one tick of play, without drawing: every sprite
// moves (the diver steers and is pushed out of tiles, the fish swim and bite,
// bubbles rise), then the dead ones are freed.
void BM_PlayLogicTick(benchmark::State& state) {
    BenchGame game;
    if (!StartLevel(game, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level never started");
        return;
    }
    for (auto _ : state) {
        game.form.ZorvaSprite1.Move(0);
        game.form.ZorvaSprite1.DeadFree();
    }
}
BENCHMARK(BM_PlayLogicTick)->Arg(1)->Arg(27)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_LoadWorldPictures(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.form.GameImageList.ImageList.LoadFromFile("Data\\data2.zil");
        game.form.GameImageList.DeviceRestored();
    }
}
BENCHMARK(BM_LoadWorldPictures)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
