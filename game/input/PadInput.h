#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/ZorvaTypes.h"
#include "game/input/PadControls.h"
#include "game/input/PadPointer.h"

class TForm1;
namespace platform {
class GamePads;
}  // namespace platform

// Playing with game controllers. Once a tick it reads every pad and turns what
// changed into the same window messages the keyboard and the mouse send, so
// the game cannot tell them apart: in play the d-pad and the left stick hold
// the arrow keys, A the gas key, Start the pause key; on menu pages they are
// the arrow keys that move the highlight and A and Start are Enter (the
// pointer hides meanwhile); on the other screens they move the pointer and A
// is the left mouse button; B and Back are Esc everywhere.
// Pads plugged in at any moment work at once; pulling one out during play pauses.
class TPadInput {
public:
    // The mapping file read from the game folder when it is there.
    static constexpr const char* kMappingsFile = "gamecontrollerdb.txt";

    explicit TPadInput(TForm1& form);
    ~TPadInput();
    TPadInput(const TPadInput&) = delete;
    TPadInput& operator=(const TPadInput&) = delete;

    // Starts the controllers (only pads attached by software when `virtualOnly`)
    // and adds the mapping file's mappings; a bad file is reported on stderr.
    void Start(bool virtualOnly);
    // Before the tick handler of the current state.
    void Tick();

    // Pads plugged in now.
    int PadCount() const;
    // The kind of the pad pressed last: the names the game gives its buttons.
    platform::PadKind Kind() const { return kind_; }
    // Shown every pad's state as each tick reads them (a recording keeps them).
    std::function<void(const std::vector<platform::PadState>&)> OnPadsRead;

private:
    void PostKey(int key, bool down);
    TPadMode Mode() const;
    void UpdateSteering(TPadMode mode);
    void UpdateButtons(const TPadControls& controls, TPadMode mode);
    void UpdatePointer(const TPadControls& controls, TPadMode mode);
    void FlushMouseButtons();
    void PressPauseKey();

    TForm1& Form;
    std::unique_ptr<platform::GamePads> Pads;
    TPadControls Previous;
    std::set<int> SteeringHeld;
    // Buttons the controls page took, until they are let go.
    std::set<int> Captured;
    std::array<TPadBinding, platform::kPadButtonCount> Pressed{};
    TPadControls Current;
    platform::PadKind kind_ = platform::PadKind::Generic;
    TPadPointer Pointer;
    // The pointer as last sent to the window, and ticks since then: the GUI
    // takes a mouse move only 10 ms after the one before.
    TPoint PointerSent{-1, -1};
    TPoint PointerWanted{-1, -1};
    int TicksSinceMove = 2;
    // Button changes wait until the window has seen the pointer where they happen.
    std::deque<bool> MouseButtonsWaiting;
};
