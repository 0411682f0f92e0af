/*
 * Keeps an input manager's keyboard, mouse and joystick devices, each tracking whether it is
 * wanted (Enabled), has a platform device (Initialized) and takes input (Acquired). A joystick
 * opens the controller at its JoystickIndex in the library's enumeration and stores a range and
 * dead zone per data-format offset, applied only when an axis is read. The manager owns the
 * joysticks, the first being the template. StartInput starts the library, adds a joystick copying
 * the template for each further controller, then initializes everything before acquiring it.
 * StopInput drops all joysticks but the template, then the library.
 */
#include "engine/ZorvaInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Joysticks.h"

namespace {

// Offsets 0..79; out of range, the range and dead-zone getters return 0 and the setters do
// nothing.
bool ValidOffset(int offset) { return offset >= 0 && offset < TJoystick::kDataFormatSize; }

// The standard data format holds eight axes, one 32-bit value each, from offset 0.
constexpr int kAxisSlots = 8;

}  // namespace

// ---------------------------------------------------------------------------
// TCustomInput

void TCustomInput::SetEnabled(bool value) {
    if (value) {
        Enabled = true;
        // Before StartInput, enabling only records the wish; StartInput's own Initialize pass
        // opens the device later.
        if (!Initialized && Manager != nullptr && Manager->GetStarted()) {
            Initialize();
            Acquire();
        }
        return;
    }
    // Finalize comes before Enabled is cleared; for the base input it only clears the flags.
    if (Initialized) Finalize();
    Enabled = false;
}

void TCustomInput::SetForegroundOnly(bool value) {
    if (value == ForegroundOnly) return;
    ForegroundOnly = value;
    Reinitialize();
}

void TCustomInput::SetExclusive(bool value) {
    if (value == Exclusive) return;
    Exclusive = value;
    Reinitialize();
}

void TCustomInput::Reinitialize() {
    // An uninitialised input just keeps the new value.
    if (!Initialized) return;
    Initialize();
    Acquire();
}

void TCustomInput::Finalize() {
    // Acquired is cleared before the device goes, so it is never true without a device.
    Acquired = false;
    ReleaseDevice();
    Initialized = false;
}

// ---------------------------------------------------------------------------
// TJoystick

TJoystick::TJoystick(TZorvaInput* manager) : TCustomInput(manager) {
    // Every offset gets the defaults, including hats and buttons, which AxisPosition never reads.
    Ranges.fill(kDefaultRange);
    DeadZones.fill(kDefaultDeadZone);
}

// The base destructor cannot reach this override, so the device is released here.
TJoystick::~TJoystick() { ReleaseDevice(); }

void TJoystick::ReleaseDevice() {
    Device.reset();
    AxesCount = 0;
    ButtonCount = 0;
}

bool TJoystick::FindController() {
    const std::vector<platform::JoystickInfo> attached = Manager->GetLibrary()->Enumerate();
    // The library is enumerated again on each call, so the identity follows whatever is now at
    // that index.
    if (JoystickIndex < 0 || JoystickIndex >= static_cast<int>(attached.size())) {
        InstanceGuid.clear();
        ProductName.clear();
        return false;
    }
    InstanceGuid = attached[static_cast<size_t>(JoystickIndex)].Guid;
    ProductName = attached[static_cast<size_t>(JoystickIndex)].ProductName;
    return true;
}

void TJoystick::Initialize() {
    // Closes any earlier device first, so Initialized stays false on every early return below.
    Finalize();
    if (Manager == nullptr || !Manager->GetLibrary()) return;
    // The controller's identity is refreshed even for a disabled joystick, which then stays
    // uninitialised.
    if (!FindController() || !Enabled) return;
    Device = platform::JoystickDevice::Open(Manager->GetLibrary(), JoystickIndex);
    if (!Device) return;
    AxesCount = Device->AxesCount();
    ButtonCount = Device->ButtonCount();
    if (AxesCount < 0 || ButtonCount < 0) {
        ReleaseDevice();
        return;
    }
    // Runs before Initialized is set; only the autocenter reaches the device, while ranges and
    // dead zones are stored again through their clamping setters.
    ApplySettings();
    Initialized = true;
}

void TJoystick::ApplySettings() {
    SetAutocenter(Autocenter);
    for (int offset = 0; offset < kDataFormatSize; ++offset) SetRange(offset, Ranges[static_cast<size_t>(offset)]);
    for (int offset = 0; offset < kDataFormatSize; ++offset)
        SetDeadZone(offset, DeadZones[static_cast<size_t>(offset)]);
}

void TJoystick::SetAutocenter(bool value) {
    // With a device the value is always sent, even when unchanged, so ApplySettings can push the
    // stored setting to a freshly opened device.
    if (value == Autocenter && !Device) return;
    Autocenter = value;
    if (Device) Device->SetAutocenter(value);  // a device without force feedback keeps the setting only
}

int TJoystick::GetRange(int offset) const { return ValidOffset(offset) ? Ranges[static_cast<size_t>(offset)] : 0; }

void TJoystick::SetRange(int offset, int range) {
    if (!ValidOffset(offset)) return;
    // A negative range becomes 0, and with range 0 the axis always reads 0.
    Ranges[static_cast<size_t>(offset)] = std::max(range, 0);
}

int TJoystick::GetDeadZone(int offset) const {
    return ValidOffset(offset) ? DeadZones[static_cast<size_t>(offset)] : 0;
}

void TJoystick::SetDeadZone(int offset, int percent) {
    if (!ValidOffset(offset)) return;
    DeadZones[static_cast<size_t>(offset)] = std::clamp(percent, 0, 100);
}

void TJoystick::SetJoystickIndex(int value) {
    if (value == JoystickIndex) return;
    JoystickIndex = value;
    // Reopens at once only when initialised; if nothing is at the new index, the joystick ends
    // uninitialised.
    if (Initialized) Initialize();
}

void TJoystick::CopySettingsFrom(const TJoystick& other) {
    // Enabled, JoystickIndex, ForegroundOnly and Exclusive are not copied.
    Autocenter = other.Autocenter;
    Ranges = other.Ranges;
    DeadZones = other.DeadZones;
}

int TJoystick::AxisPosition(int offset) const {
    // Only offsets 0, 4, ... 28 name an axis; slot = offset / 4.
    if (!Device || offset < 0 || offset % 4 != 0 || offset / 4 >= kAxisSlots) return 0;
    const int64_t range = Ranges[static_cast<size_t>(offset)];
    const double raw = Device->RawAxis(offset / 4);
    const auto position =
        static_cast<int64_t>(std::llround(raw * static_cast<double>(range) / platform::JoystickDevice::kRawAxisMax));
    const int64_t clamped = std::clamp(position, -range, range);
    // Inside the dead zone: the stick counts as centred.
    if (std::llabs(clamped) * 100 < range * DeadZones[static_cast<size_t>(offset)]) return 0;
    return static_cast<int>(clamped);
}

bool TJoystick::ButtonDown(int button) const { return Device && Device->ButtonDown(button); }

// ---------------------------------------------------------------------------
// TZorvaInput

TZorvaInput::TZorvaInput() { NewJoystick(); }

TZorvaInput::~TZorvaInput() {
    // StopInput keeps the template, so clearing the list afterwards is what destroys it and its
    // device.
    StopInput();
    Joysticks.clear();
}

TJoystick* TZorvaInput::Joystick(int i) const {
    if (i < 0 || i >= JoystickCount()) return nullptr;
    return Joysticks[static_cast<size_t>(i)].get();
}

TJoystick* TZorvaInput::NewJoystick() {
    Joysticks.push_back(std::make_unique<TJoystick>(this));
    return Joysticks.back().get();
}

void TZorvaInput::DestroyJoystick(TJoystick* joystick) {
    std::erase_if(Joysticks, [joystick](const auto& j) { return j.get() == joystick; });
}

void TZorvaInput::AddJoystickLikeTemplate(int index) {
    const TJoystick& model = Template();
    TJoystick* joystick = NewJoystick();
    // The index is set while uninitialised, so nothing opens yet.
    joystick->SetJoystickIndex(index);
    joystick->CopySettingsFrom(model);
    joystick->SetRangeX(model.GetRangeX());
    joystick->SetRangeY(model.GetRangeY());
    joystick->SetRangeZ(model.GetRangeZ());
    joystick->SetDeadZoneX(model.GetDeadZoneX());
    joystick->SetDeadZoneY(model.GetDeadZoneY());
    joystick->SetDeadZoneZ(model.GetDeadZoneZ());
    // These run before SetEnabled, while the joystick is uninitialised, so they reinitialize
    // nothing.
    joystick->SetForegroundOnly(model.GetForegroundOnly());
    joystick->SetExclusive(model.GetExclusive());
    // Started is already true here, so an enabled template makes this joystick initialize and
    // acquire at once.
    joystick->SetEnabled(model.GetEnabled());
}

void TZorvaInput::StartInput() {
    // Joysticks left from an earlier start are dropped first.
    StopInput();
    Library = platform::JoystickLibrary::Start();
    Started = true;
    Keyboard.Initialize();
    Mouse.Initialize();
    const int controllers = Library ? static_cast<int>(Library->Enumerate().size()) : 0;
    // Starts at 1: controller 0 is left to the template, whose index defaults to 0. A null library
    // gives no added joysticks.
    for (int index = 1; index < controllers; ++index) AddJoystickLikeTemplate(index);
    // Each Initialize first finalizes, so joysticks opened by SetEnabled above are reopened;
    // disabled ones stay closed.
    for (const auto& joystick : Joysticks) joystick->Initialize();
    Keyboard.Acquire();
    Mouse.Acquire();
    // Acquiring follows initializing every device; Acquired is set only where a device exists.
    for (const auto& joystick : Joysticks) joystick->Acquire();
}

void TZorvaInput::StopInput() {
    // Cleared first, so an input enabled from here on only records the wish.
    Started = false;
    Keyboard.Finalize();
    Mouse.Finalize();
    // Pops from the back, keeping the front entry that Template() reads.
    while (Joysticks.size() > 1) {
        Joysticks.back()->Finalize();
        Joysticks.pop_back();
    }
    // The template's device, if it has one, keeps the library up until it goes.
    Library.reset();
}

void TZorvaInput::Update() const {
    // Stopped, the template may still hold a device: it is read all the same.
    platform::JoystickLibrary::Update();
}
