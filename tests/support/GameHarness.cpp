/*
 * Drives the whole game headless for tests. The constructor moves the process's working folder
 * into a fresh GameFolder and builds an Application on a FakeClock. Start then creates the window
 * and the TForm1. Input helpers only post window messages, which are dispatched when Step runs
 * ProcessMessages. RunTicks advances the fake clock in tick-sized steps until the form's TicksRun
 * has grown by the asked count. The back-buffer helpers read pixels from the form's graphics
 * device.
 */
#include "support/GameHarness.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/ZorvaGUI.h"
#include "platform/Headless.h"
#include "platform/PictureCodec.h"

namespace fs = std::filesystem;

namespace {

// 1'000'000 / 120 truncates to 8333, so 8334 makes each step at least a full 1/120 s.
constexpr int64_t kTickMicroseconds = 1'000'000 / 120 + 1;

}  // namespace

// previousFolder_ is declared before folder_, so the old folder is captured before the temporary
// one exists. Switching into it makes the game's relative file paths land in the test folder.
GameHarness::GameHarness() : previousFolder_(fs::current_path()) {
    fs::current_path(folder_.Path());
    NewApplication();
}

void GameHarness::NewApplication() {
    platform::SetHeadless(true);
    // A game of its own starts as a new program would: the GUI-wide time of the
    // last mouse move is not the previous test's (whose fake clock started at
    // the same time, so a move could fall within its 10 ms and be dropped).
    TZorvaGUI::LastMoveTime = 0;
    // Cleared so MessageBoxes() reports only boxes raised by this game.
    platform::ClearRecordedMessageBoxes();
    app_ = std::make_unique<platform::Application>(true);
    app_->SetClock(clock_);
    app_->SetTitle("Tidewick");
}

// The form was built on *app_, so it is reset first. Both go before the old folder is restored, so
// their teardown still runs in the test folder.
GameHarness::~GameHarness() {
    form_.reset();
    app_.reset();
    std::error_code ec;
    fs::current_path(previousFolder_, ec);
}

void GameHarness::WriteFile(const std::string& name, const std::string& bytes) const { folder_.WriteFile(name, bytes); }

std::string GameHarness::ReadFile(const std::string& name) const { return folder_.ReadFile(name); }

void GameHarness::Start(std::optional<uint32_t> seed) {
    app_->CreateMainWindow(platform::WindowSettings{});
    form_ = std::make_unique<TForm1>(*app_, clock_);
    // FixedSeed must be set after construction and before FormCreate.
    form_->FixedSeed = seed;
    form_->FormCreate();
    form_->FormShow();
}

void GameHarness::Restart(std::optional<uint32_t> seed) {
    // The folder and the fake clock are kept, so the new game sees the files and the time the old
    // one left.
    form_.reset();
    app_.reset();
    NewApplication();
    Start(seed);
}

void GameHarness::StartInMainMenu(const std::string& player, int levelReached, std::optional<uint32_t> seed) {
    // Written before Start, since the header asks for settings files to exist before the game
    // starts.
    WriteFile(kConfigFileName, FormatConfig(OnePlayerConfig(player, levelReached)));
    Start(seed);
    // Goes straight to the main menu, skipping the logo; the one tick lets the new state run.
    form_->ChangeState(gsMainMenu);
    RunTicks(1);
}

TConfigValues OnePlayerConfig(const std::string& name, int levelReached) {
    TConfigValues values;
    values.PlayerCount = 1;
    values.Players[0] = {name, levelReached};
    return values;
}

void GameHarness::Post(platform::MessageKind kind, uint32_t wParam, uint32_t lParam) {
    app_->PostMessage(platform::PlatformMessage{kind, app_->WindowId(), wParam, lParam});
}

void GameHarness::KeyDown(int vk) { Post(platform::MessageKind::KeyDown, static_cast<uint32_t>(vk)); }
void GameHarness::KeyUp(int vk) { Post(platform::MessageKind::KeyUp, static_cast<uint32_t>(vk)); }

void GameHarness::PressKey(int vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void GameHarness::TypeChar(unsigned char c) { Post(platform::MessageKind::Char, c); }

void GameHarness::TypeText(const std::string& text) {
    for (char c : text) TypeChar(static_cast<unsigned char>(c));
}

void GameHarness::MouseMove(int x, int y) { Post(platform::MessageKind::MouseMove, 0, platform::PackPoint(x, y)); }
void GameHarness::LeftDown(int x, int y) { Post(platform::MessageKind::LeftButtonDown, 1, platform::PackPoint(x, y)); }
void GameHarness::LeftUp(int x, int y) { Post(platform::MessageKind::LeftButtonUp, 0, platform::PackPoint(x, y)); }

void GameHarness::Click(int x, int y) {
    LeftDown(x, y);
    LeftUp(x, y);
}

void GameHarness::Step(int64_t microseconds) {
    clock_.Advance(microseconds);
    app_->ProcessMessages();
    app_->FireDueTimers();
    app_->Idle();
}

void GameHarness::StartPlayingLevel(int level) {
    TForm1& f = Form();
    f.ChangeState(gsLevelSelect);
    f.World.ChooseLevel(level);
    f.LeaveState(gsLevelSelect);
    f.StartNewGame();
    f.EnterState(gsPlaying);
    RunTicks(1);
}

void GameHarness::RunTicks(int ticks) {
    // The target is relative to the ticks already run. The guard allows ticks * 4 + 100 steps, so
    // 10 ticks throw after 140 steps without firing. A terminated application ends the loop early,
    // with fewer ticks run.
    const uint64_t target = form_->TicksRun + static_cast<uint64_t>(ticks);
    int guard = 0;
    while (form_->TicksRun < target && !app_->Terminated()) {
        Step(kTickMicroseconds);
        if (++guard > ticks * 4 + 100) throw std::runtime_error("the main tick does not fire");
    }
}

std::vector<uint32_t> GameHarness::BackBuffer(int* width, int* height) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    platform::GraphicsDevice* device = form_ ? form_->ZorvaScreen1.Device() : nullptr;
    // Without a form or device, or on a failed read, the result is empty with width and height 0.
    if (device == nullptr || !device->ReadBackBuffer(pixels, w, h)) pixels.clear();
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return pixels;
}

uint32_t GameHarness::PixelAt(int x, int y) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = BackBuffer(&w, &h);
    // An empty back buffer has w = h = 0, so any coordinate throws here.
    if (x < 0 || y < 0 || x >= w || y >= h) throw std::out_of_range("pixel outside the back buffer");
    return pixels[static_cast<size_t>(y) * w + x];
}

bool GameHarness::SaveScreenshot(const std::filesystem::path& pngFile) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = BackBuffer(&w, &h);
    // The back buffer's alpha is not shown on screen: save what the player sees.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    std::string png;
    if (pixels.empty() || !platform::EncodePng(pixels.data(), w, h, png)) return false;
    std::ofstream out(pngFile, std::ios::binary);
    out << png;
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}
