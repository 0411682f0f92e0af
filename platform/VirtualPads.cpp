#include "platform/VirtualPads.h"

#include <SDL.h>

#include "platform/Joysticks.h"
#include "platform/SdlJoystick.h"

namespace platform {
namespace {

// The virtual pad's buttons are numbered in the library's standard order.
constexpr SDL_GameControllerButton kButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// The device position of a joystick instance, or -1 when it is gone.
int DeviceIndexOf(int instance) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
    return -1;
}

}  // namespace

VirtualPad::VirtualPad(const std::string& productName) : library_(JoystickLibrary::Start()) {
    if (!library_) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Axes and buttons in the library's standard order: its default mapping fits them.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;  // a plain pad: no paddles or touchpad
    desc.name = productName.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr) {
        SDL_JoystickDetachVirtual(index);
        return;
    }
    instance_ = SDL_JoystickInstanceID(AsJoystick(joystick_));
}

VirtualPad::~VirtualPad() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(AsJoystick(joystick_));
    const int index = DeviceIndexOf(instance_);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
}

void VirtualPad::SetAxis(PadAxis axis, int value) {
    if (joystick_ == nullptr) return;
    const int clamped = value < -32768 ? -32768 : (value > kPadAxisMax ? kPadAxisMax : value);
    SDL_JoystickSetVirtualAxis(AsJoystick(joystick_), static_cast<int>(axis), static_cast<Sint16>(clamped));
}

void VirtualPad::SetButton(PadButton button, bool down) {
    if (joystick_ == nullptr) return;
    SDL_JoystickSetVirtualButton(AsJoystick(joystick_), kButtons[static_cast<size_t>(button)], down ? 1 : 0);
}

}  // namespace platform
