#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One attached joystick as the library lists it.
struct JoystickInfo {
    std::string Guid;  // 32 hex digits; the same for two pads of one kind
    std::string ProductName;  // UTF-8
    bool Virtual = false;  // attached by software, not a real device
};

// The joystick library: SDL's joystick, game-controller and (when it starts)
// haptic subsystems, up for as long as one of these lives. Device state is
// read by polling: the library sends no joystick events to the window loop.
class JoystickLibrary {
public:
    // Null when the subsystems cannot start (no joystick support at all).
    static std::shared_ptr<JoystickLibrary> Start();
    ~JoystickLibrary();
    JoystickLibrary(const JoystickLibrary&) = delete;
    JoystickLibrary& operator=(const JoystickLibrary&) = delete;

    // Attached joysticks in the library's device order; also notices pads
    // plugged in or pulled out since the last look.
    std::vector<JoystickInfo> Enumerate() const;
    // Reads every opened device's current axes and buttons (nothing while no library is up).
    static void Update();
    // The haptic subsystem is up: auto-centring can reach devices that offer it.
    bool HapticStarted() const { return haptic_; }

private:
    explicit JoystickLibrary(bool haptic) : haptic_(haptic) {}
    bool haptic_;
};

// One opened joystick; closing it is the destructor's job. Keeps the library
// up while it lives, so a device outlives no subsystem.
class JoystickDevice {
public:
    // Null when the device at that position cannot be opened.
    static std::unique_ptr<JoystickDevice> Open(std::shared_ptr<JoystickLibrary> library, int deviceIndex);
    ~JoystickDevice();
    JoystickDevice(const JoystickDevice&) = delete;
    JoystickDevice& operator=(const JoystickDevice&) = delete;

    int AxesCount() const;
    int ButtonCount() const;
    // False once the device has been pulled out.
    bool Attached() const;
    // Device-wide auto-centring, where the device offers it; false when it does not.
    bool SetAutocenter(bool on);
    // -32768..32767 as the device last reported it; 0 for an axis it lacks.
    int RawAxis(int axis) const;
    bool ButtonDown(int button) const;

    static constexpr int kRawAxisMax = 32767;

private:
    JoystickDevice(std::shared_ptr<JoystickLibrary> library, void* joystick, void* haptic)
        : library_(std::move(library)), joystick_(joystick), haptic_(haptic) {}

    std::shared_ptr<JoystickLibrary> library_;
    void* joystick_;  // SDL_Joystick*
    void* haptic_;  // SDL_Haptic*, null without auto-centring
};

}  // namespace platform
