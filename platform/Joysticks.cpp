/*
 * Wraps SDL's joystick, game-controller and haptic subsystems in a shared library object and in
 * per-joystick devices that hold it. Start brings the subsystems up with events ignored, so
 * callers poll: Update or Enumerate refresh SDL's state, and a device's axis and button reads
 * return what that refresh found. Each device keeps a shared pointer to the library, so the
 * subsystems are quit only after the last device closes.
 */
#include "platform/Joysticks.h"

#include <SDL.h>

#include "platform/SdlJoystick.h"

namespace platform {
namespace {

SDL_Haptic* AsHaptic(void* p) { return static_cast<SDL_Haptic*>(p); }

constexpr uint32_t kJoystickSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

std::string GuidText(SDL_JoystickGUID guid) {
    // 33 bytes hold the 32 hex digits and the terminating null.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

// A haptic device on the joystick that can centre itself, or null.
SDL_Haptic* OpenAutocentre(SDL_Joystick* joystick, bool hapticStarted) {
    if (!hapticStarted || SDL_JoystickIsHaptic(joystick) != SDL_TRUE) return nullptr;
    SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick);
    if (haptic == nullptr) return nullptr;
    // A haptic device without auto-centring is closed again, so the joystick keeps no handle it
    // cannot use.
    if ((SDL_HapticQuery(haptic) & SDL_HAPTIC_AUTOCENTER) != 0) return haptic;
    SDL_HapticClose(haptic);
    return nullptr;
}

}  // namespace

std::shared_ptr<JoystickLibrary> JoystickLibrary::Start() {
    // Without a window nobody reads SDL's events, so SIGINT and SIGTERM must
    // keep ending the process rather than become a quit event left unread.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(kJoystickSubsystems) != 0) return nullptr;
    // State is polled once a tick: no joystick events pile up in a queue nobody reads.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // Haptic start-up may fail without failing the library; it only leaves auto-centring out, and
    // the destructor quits it only when it started.
    const bool haptic = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    return std::shared_ptr<JoystickLibrary>(new JoystickLibrary(haptic));
}

JoystickLibrary::~JoystickLibrary() {
    if (haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    SDL_QuitSubSystem(kJoystickSubsystems);
}

std::vector<JoystickInfo> JoystickLibrary::Enumerate() const {
    SDL_JoystickUpdate();  // finds pads plugged in or out since the last look
    std::vector<JoystickInfo> list;
    // Indices are positions in SDL's current list, the same ones Open takes.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        list.push_back(JoystickInfo{GuidText(SDL_JoystickGetDeviceGUID(i)), name != nullptr ? name : "",
                                    SDL_JoystickIsVirtual(i) == SDL_TRUE});
    }
    return list;
}

void JoystickLibrary::Update() {
    // Does nothing once the joystick subsystem is down, so it may be called whether or not a
    // library lives.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickUpdate();
}

std::unique_ptr<JoystickDevice> JoystickDevice::Open(std::shared_ptr<JoystickLibrary> library, int deviceIndex) {
    if (!library) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) return nullptr;
    SDL_Haptic* haptic = OpenAutocentre(joystick, library->HapticStarted());
    return std::unique_ptr<JoystickDevice>(new JoystickDevice(std::move(library), joystick, haptic));
}

JoystickDevice::~JoystickDevice() {
    if (haptic_ != nullptr) SDL_HapticClose(AsHaptic(haptic_));
    SDL_JoystickClose(AsJoystick(joystick_));
}

int JoystickDevice::AxesCount() const { return SDL_JoystickNumAxes(AsJoystick(joystick_)); }
int JoystickDevice::ButtonCount() const { return SDL_JoystickNumButtons(AsJoystick(joystick_)); }
bool JoystickDevice::Attached() const { return SDL_JoystickGetAttached(AsJoystick(joystick_)) == SDL_TRUE; }

bool JoystickDevice::SetAutocenter(bool on) {
    if (haptic_ == nullptr) return false;
    // 100 is full auto-centre strength and 0 turns it off; true only when SDL accepts the setting.
    return SDL_HapticSetAutocenter(AsHaptic(haptic_), on ? 100 : 0) == 0;
}

int JoystickDevice::RawAxis(int axis) const {
    // An index outside the device's axes reads as centred (0) instead of reaching SDL.
    if (axis < 0 || axis >= AxesCount()) return 0;
    return SDL_JoystickGetAxis(AsJoystick(joystick_), axis);
}

bool JoystickDevice::ButtonDown(int button) const {
    if (button < 0 || button >= ButtonCount()) return false;
    return SDL_JoystickGetButton(AsJoystick(joystick_), button) != 0;
}

}  // namespace platform
