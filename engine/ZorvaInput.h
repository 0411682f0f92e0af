#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class JoystickLibrary;
class JoystickDevice;
}  // namespace platform

class TZorvaInput;

// The input manager and its joysticks, as the engine defines them. The game
// does not read its pads through them, and should not be moved onto them:
// pad play needs what these devices do not offer. A joystick here reports
// buttons and axes in the device's own order (button 3 is a different button
// on every make of pad), while the game binds the standard layout's A, B,
// Start and d-pad, which only the library's controller mappings (and the
// player's gamecontrollerdb.txt) give; a joystick is fixed to an enumeration
// index chosen at StartInput, while pads come and go during play and a pad
// pulled out pauses it; and scripted runs and tests must see only the virtual
// pads they plug in. So the game reads pads through platform/GamePads (both
// share one platform/Joysticks library), and nothing in the game creates an
// input manager. Changes to pad play belong in game/input and platform/GamePads.

// An input device of the input manager: wanted (Enabled) or not, and
// initialised once the platform device behind it exists.
class TCustomInput {
public:
    explicit TCustomInput(TZorvaInput* manager) : Manager(manager) {}
    virtual ~TCustomInput() = default;
    TCustomInput(const TCustomInput&) = delete;
    TCustomInput& operator=(const TCustomInput&) = delete;

    bool GetEnabled() const { return Enabled; }
    void SetEnabled(bool value);
    bool GetInitialized() const { return Initialized; }
    bool GetForegroundOnly() const { return ForegroundOnly; }
    void SetForegroundOnly(bool value);
    bool GetExclusive() const { return Exclusive; }
    void SetExclusive(bool value);
    TZorvaInput* GetManager() const { return Manager; }

    // Creates and configures the platform device; the base has none.
    virtual void Initialize() {}
    // Lets go of the platform device.
    void Finalize();
    // Starts taking input from the device, when there is one.
    void Acquire() { Acquired = HasDevice(); }
    bool GetAcquired() const { return Acquired; }

protected:
    virtual bool HasDevice() const { return false; }
    virtual void ReleaseDevice() {}
    // Re-initialises after a change of a cooperative setting.
    void Reinitialize();

    TZorvaInput* Manager;
    bool Enabled = false;
    bool Initialized = false;
    bool ForegroundOnly = true;
    bool Exclusive = false;
    bool Acquired = false;
};

// A game controller: the attached one at JoystickIndex, with a range and a
// dead zone per object of the standard joystick data format (byte offsets
// 0..79: X at 0, Y at 4, Z at 8, then Rx, Ry, Rz, two sliders, hats, buttons).
// The device keeps no range or dead zone of its own: both apply as an axis is read.
class TJoystick : public TCustomInput {
public:
    static constexpr int kDataFormatSize = 80;
    static constexpr int kDefaultRange = 1000;
    static constexpr int kDefaultDeadZone = 20;
    static constexpr int kOffsetX = 0, kOffsetY = 4, kOffsetZ = 8;

    explicit TJoystick(TZorvaInput* manager);
    ~TJoystick() override;

    void Initialize() override;

    bool GetAutocenter() const { return Autocenter; }
    void SetAutocenter(bool value);
    int GetRange(int offset) const;
    void SetRange(int offset, int range);
    int GetDeadZone(int offset) const;
    void SetDeadZone(int offset, int percent);
    int GetRangeX() const { return GetRange(kOffsetX); }
    int GetRangeY() const { return GetRange(kOffsetY); }
    int GetRangeZ() const { return GetRange(kOffsetZ); }
    void SetRangeX(int r) { SetRange(kOffsetX, r); }
    void SetRangeY(int r) { SetRange(kOffsetY, r); }
    void SetRangeZ(int r) { SetRange(kOffsetZ, r); }
    int GetDeadZoneX() const { return GetDeadZone(kOffsetX); }
    int GetDeadZoneY() const { return GetDeadZone(kOffsetY); }
    int GetDeadZoneZ() const { return GetDeadZone(kOffsetZ); }
    void SetDeadZoneX(int v) { SetDeadZone(kOffsetX, v); }
    void SetDeadZoneY(int v) { SetDeadZone(kOffsetY, v); }
    void SetDeadZoneZ(int v) { SetDeadZone(kOffsetZ, v); }
    int GetAxesCount() const { return AxesCount; }
    int GetButtonCount() const { return ButtonCount; }
    int GetJoystickIndex() const { return JoystickIndex; }
    void SetJoystickIndex(int value);
    const std::string& GetInstanceGuid() const { return InstanceGuid; }
    const std::string& GetProductName() const { return ProductName; }

    // Copies Autocenter, Ranges and DeadZones as they are stored.
    void CopySettingsFrom(const TJoystick& other);

    // The axis at a data offset (0, 4, ... 28) as -Range..+Range, reading 0
    // inside its dead zone; 0 for no axis or an uninitialised joystick.
    int AxisPosition(int offset) const;
    bool ButtonDown(int button) const;

protected:
    bool HasDevice() const override { return Device != nullptr; }
    void ReleaseDevice() override;

private:
    // Keeps the identity of the controller at JoystickIndex; false when there is none.
    bool FindController();
    void ApplySettings();

    bool Autocenter = true;
    std::array<int32_t, kDataFormatSize> Ranges;
    std::array<int32_t, kDataFormatSize> DeadZones;
    int AxesCount = 0;
    int ButtonCount = 0;
    int JoystickIndex = 0;
    std::string InstanceGuid;
    std::string ProductName;
    std::unique_ptr<platform::JoystickDevice> Device;
};

// The input manager: the joystick library, the keyboard and mouse devices and
// the joysticks. The first joystick is the template whose settings the
// joysticks made by StartInput copy.
class TZorvaInput {
public:
    TZorvaInput();
    ~TZorvaInput();
    TZorvaInput(const TZorvaInput&) = delete;
    TZorvaInput& operator=(const TZorvaInput&) = delete;

    // Starts the library and a joystick per attached controller.
    void StartInput();
    // Lets go of the library and every joystick but the template.
    void StopInput();
    bool GetStarted() const { return Started; }
    // The joystick library; null before StartInput or when it cannot start.
    const std::shared_ptr<platform::JoystickLibrary>& GetLibrary() const { return Library; }

    // Reads the current state of every device.
    void Update() const;

    TCustomInput Keyboard{this};
    TCustomInput Mouse{this};

    int JoystickCount() const { return static_cast<int>(Joysticks.size()); }
    TJoystick* Joystick(int i) const;
    TJoystick& Template() const { return *Joysticks.front(); }
    // A new joystick at the end of the list, owned by the manager.
    TJoystick* NewJoystick();
    void DestroyJoystick(TJoystick* joystick);

private:
    // A joystick made by StartInput for the controller at `index`.
    void AddJoystickLikeTemplate(int index);

    bool Started = false;
    std::shared_ptr<platform::JoystickLibrary> Library;
    std::vector<std::unique_ptr<TJoystick>> Joysticks;
};
