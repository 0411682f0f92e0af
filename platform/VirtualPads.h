#pragma once
#include <memory>
#include <string>

#include "platform/GamePads.h"

namespace platform {

// A game controller that exists only in software: plugged in while it lives,
// its sticks and buttons set by code. Scripted runs and tests play with it
// through the same path as a real pad.
class VirtualPad {
public:
    explicit VirtualPad(const std::string& productName = "Tidewick virtual pad");
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // False when the library refused to attach it.
    bool Attached() const { return joystick_ != nullptr; }
    // Seen by readers at their next update.
    void SetAxis(PadAxis axis, int value);
    void SetButton(PadButton button, bool down);

private:
    std::shared_ptr<JoystickLibrary> library_;
    void* joystick_ = nullptr;  // SDL_Joystick*
    int instance_ = -1;
};

}  // namespace platform
