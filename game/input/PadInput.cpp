#include "game/input/PadInput.h"

#include <cstdio>
#include <filesystem>

#include "game/Unit_pr.h"
#include "game/menus/MenuFocus.h"
#include "platform/GamePads.h"
#include "platform/VirtualKeys.h"

namespace {

// Two ticks (over 16 ms) between pointer moves: the GUI drops moves closer than 10 ms.
constexpr int kTicksBetweenMoves = 2;

}  // namespace

TPadInput::TPadInput(TForm1& form) : Form(form) {}

TPadInput::~TPadInput() = default;

void TPadInput::Start(bool virtualOnly) {
    Pads = std::make_unique<platform::GamePads>(virtualOnly);
    if (!Pads->Started() || !std::filesystem::exists(kMappingsFile)) return;
    const std::string fault = Pads->AddMappingsFile(kMappingsFile);
    if (!fault.empty()) std::fprintf(stderr, "tidewick: %s: %s\n", kMappingsFile, fault.c_str());
}

int TPadInput::PadCount() const { return Pads ? static_cast<int>(Pads->Pads().size()) : 0; }

void TPadInput::PostKey(int key, bool down) {
    Form.App.PostMessage(platform::PlatformMessage{down ? platform::MessageKind::KeyDown : platform::MessageKind::KeyUp,
                                                   Form.App.WindowId(),
                                                   static_cast<uint32_t>(key) | platform::kKeyFromPad, 0});
}

void TPadInput::PressPauseKey() {
    PostKey(ActionKey(TGameAction::Pause), true);
    PostKey(ActionKey(TGameAction::Pause), false);
}

void TPadInput::Tick() {
    if (!Pads || !Pads->Started()) return;
    const int pulledOut = Pads->Update();
    if (OnPadsRead) OnPadsRead(Pads->Pads());
    const TPadMode mode = Mode();
    if (pulledOut > 0 && mode == TPadMode::Playing) PressPauseKey();
    Current = CombinePads(Pads->Pads());
    kind_ = PressingKind(Pads->Pads(), kind_);
    UpdateButtons(Current, mode);
    UpdateSteering(mode);
    UpdatePointer(Current, mode);
    Previous = Current;
}

TPadMode TPadInput::Mode() const {
    if (Form.GameState == gsPlaying) return TPadMode::Playing;
    if (Form.GameState == gsPause) return TPadMode::Paused;
    if (MenuFocusRules(Form.GameState, Form.MaxLevel).Navigates) return TPadMode::Menus;
    return TPadMode::Pointer;
}

void TPadInput::UpdateButtons(const TPadControls& controls, TPadMode mode) {
    for (int b = 0; b < platform::kPadButtonCount; ++b) {
        const auto button = static_cast<platform::PadButton>(b);
        const bool down = controls.Down(button);
        if (down == Previous.Down(button)) continue;
        TPadBinding& binding = Pressed[static_cast<size_t>(b)];
        // The controls page takes a button it waits for; the button then does nothing more.
        if (down && Form.CaptureControlButton(button)) {
            Captured.insert(b);
            continue;
        }
        if (!down && Captured.erase(b) > 0) continue;
        // A button lets go of what it took when it went down, whatever the screen is now.
        if (down) binding = BindingFor(button, mode, Form.Controls, kind_);
        if (down && mode == TPadMode::Menus) Form.HidePointerForPad();
        // The pause box then says which button dives on.
        if (down && mode == TPadMode::Playing && binding.What == TPadBinding::Kind::Key &&
            binding.Key == platform::VK_P)
            Form.PausedByPad = true;
        if (binding.What == TPadBinding::Kind::Key) PostKey(binding.Key, down);
        if (binding.What == TPadBinding::Kind::LeftMouseButton) MouseButtonsWaiting.push_back(down);
        if (!down) binding = TPadBinding{};
    }
}

void TPadInput::UpdateSteering(TPadMode mode) {
    const bool steers = mode == TPadMode::Playing || mode == TPadMode::Menus;
    // A button the controls page took does not steer the highlight as well.
    TPadControls held = Current;
    for (int b : Captured) held.Buttons[static_cast<size_t>(b)] = false;
    // In play the d-pad's buttons follow the controls like the others.
    std::set<int> wanted = steers ? SteeringKeys(held, mode == TPadMode::Menus) : std::set<int>{};
    if (mode == TPadMode::Playing) wanted.merge(SteeringButtonKeys(held, Form.Controls));
    if (mode == TPadMode::Menus && wanted != SteeringHeld) Form.HidePointerForPad();
    for (int key : SteeringHeld)
        if (!wanted.contains(key)) PostKey(key, false);
    for (int key : wanted)
        if (!SteeringHeld.contains(key)) PostKey(key, true);
    SteeringHeld = wanted;
}

void TPadInput::UpdatePointer(const TPadControls& controls, TPadMode mode) {
    ++TicksSinceMove;
    const bool pushes = mode == TPadMode::Pointer || mode == TPadMode::Paused;
    const TPushDirection push = pushes ? PointerPush(controls) : TPushDirection{};
    const TPoint moved = Pointer.Step(push, Form.PointerPosition());
    if (push.Any()) PointerWanted = moved;
    if (PointerWanted != PointerSent && PointerWanted.X >= 0 && TicksSinceMove >= kTicksBetweenMoves) {
        const TPoint client = Form.ZorvaScreen1.BackBufferToClient(PointerWanted);
        Form.App.MovePointer(client.X, client.Y);
        PointerSent = PointerWanted;
        TicksSinceMove = 0;
    }
    FlushMouseButtons();
}

void TPadInput::FlushMouseButtons() {
    // A button waits for the pointer's move; sent in one tick, the move comes first.
    if (PointerWanted != PointerSent) return;
    // A move sent this tick has not reached the window yet.
    const TPoint at = TicksSinceMove == 0 ? PointerSent : Form.PointerPosition();
    const TPoint client = Form.ZorvaScreen1.BackBufferToClient(at);
    while (!MouseButtonsWaiting.empty()) {
        const bool down = MouseButtonsWaiting.front();
        MouseButtonsWaiting.pop_front();
        const auto kind = down ? platform::MessageKind::LeftButtonDown : platform::MessageKind::LeftButtonUp;
        Form.App.PostMessage(
            platform::PlatformMessage{kind, Form.App.WindowId(), 0, platform::PackPoint(client.X, client.Y)});
    }
}
