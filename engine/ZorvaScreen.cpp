/*
 * Implements the engine's drawing surface: it creates and rebuilds the graphics device, tells the
 * components that hold device resources when the device comes and goes, and passes every vertex
 * through one global colour and 2D transform before copying it into the device's vertex buffer.
 * Initialize calls CreateDevice, which fills the present parameters, creates the device (falling
 * back once from hardware to software), sets default states and the vertex buffer, then runs
 * NotifyDeviceRestored and OnInit. Each frame runs BeginScene, then draws through SubmitVertices,
 * then EndScene, which presents. When the device asks to be reset, BeginScene calls ResetDevice,
 * which saves the states, tells components the device is lost, resets it, then restores the states
 * and the components. Once CreateDevice fails or ReleaseDevice runs, Graphics is destroyed and
 * Device() returns null from then on.
 */
#include "engine/ZorvaScreen.h"

#include <clocale>
#include <cmath>
#include <locale>

#include "platform/Application.h"

using platform::RenderState;
using platform::TextureStageState;

namespace {

// The classic desktop scheme, 0x00BBGGRR, by system colour index.
constexpr std::array<uint32_t, 31> kSystemColors = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4,
    0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040,
    0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xC56A31, 0xC8D0D4,
};

struct TBlendPair {
    uint32_t Source;
    uint32_t Destination;
};

// Maps a blend mode number to source and destination factors. Mode 0 and any number without a
// case, such as 14 or -5, get the ordinary alpha blend, which is the same pair ApplyDefaultStates
// sets.
TBlendPair BlendFactorsForMode(int mode) {
    using namespace platform;
    switch (mode) {
    case 1: return {kBlendOne, kBlendOne};
    case 2: return {kBlendSrcAlpha, kBlendOne};
    case 3: return {kBlendSrcColor, kBlendInvSrcColor};
    case 4: return {kBlendSrcColor, kBlendOne};
    case 5: return {kBlendZero, kBlendSrcColor};
    case 6: return {kBlendZero, kBlendSrcAlpha};
    case 7: return {kBlendZero, kBlendInvSrcColor};
    case 8: return {kBlendZero, kBlendInvSrcAlpha};
    case 9: return {kBlendInvDestColor, kBlendZero};
    case 10: return {kBlendSrcColor, kBlendSrcColor};
    case 11: return {kBlendDestColor, kBlendDestColor};
    case 12: return {kBlendInvSrcColor, kBlendInvSrcColor};
    case 13: return {kBlendInvDestColor, kBlendInvDestColor};
    default: return {kBlendSrcAlpha, kBlendInvSrcAlpha};
    }
}

// Codes without a case, including any other device result, get the generic text. ErrorMessage adds
// FailureReason to whatever text is chosen here.
const char* ErrorText(int32_t code) {
    switch (code) {
    // ErrorMessage puts the video system's reason on the next line.
    case NoDirect3D: return "Could not initialize Direct3D.";
    case NoCompatibleDevices: return "Could not find any compatible Direct3D\ndevices.";
    case NoWindowableDevices:
        return "This application cannot run in a desktop\nwindow with the current display settings.\nPlease change "
               "your desktop settings to a\n16- or 32-bit display mode and re-run this\napplication.";
    case NoHardwareDevice: return "No hardware-accelerated Direct3D devices\nwere found.";
    case HalNotCompatible:
        return "This application requires functionality that is\nnot available on your Direct3D hardware\naccelerator.";
    case NoWindowedHal: return "Your Direct3D hardware accelerator cannot\nrender into a window.";
    case NoDesktopHal:
        return "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
               "settings.";
    case NoHalThisMode:
        return "This application requires functionality that is\nnot available on your Direct3D hardware\naccelerator "
               "with the current desktop display\nsettings.";
    case ResetFailed: return "Could not reset the Direct3D device.";
    case NonZeroRefCount:
        return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
    case platform::kDeviceOutOfMemory: return "Not enough memory.";
    case platform::kDeviceOutOfVideoMemory: return "Not enough video memory.";
    default: return "Generic application error.";
    }
}

// One colour channel scaled by the matching byte of the global colour.
uint32_t Modulate(uint32_t color, uint32_t packed, int shift) {
    // c and s each hold one byte, so c * s + 127 is at most 65152 and cannot overflow. For
    // example, c = 200 and s = 128 give 25727 / 255 = 100.
    const uint32_t c = (color >> shift) & 0xFF;
    const uint32_t s = (packed >> shift) & 0xFF;
    // Rounded division by 255: full brightness leaves a colour as it is.
    return ((c * s + 127) / 255) << shift;
}

}  // namespace

// ---------------------------------------------------------------------------
// Colour helpers

uint32_t ResolveSystemColor(uint32_t color) {
    // Only values with the top bit set are system colours. All others pass through unchanged as
    // 0x00BBGGRR.
    if ((color & 0x80000000u) == 0) return color;
    const uint32_t index = color & 0xFF;
    // The low byte is the index, so 0x80000005 reads entry 5. An index past the table, such as
    // 0x800000FF, gives black (0).
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
}

// The low byte becomes red, the next byte green and the third byte blue, after any system colour
// has been resolved.
TARGB ColorToARGB(uint32_t color, uint8_t alpha) {
    const uint32_t rgb = ResolveSystemColor(color);
    return MakeARGB(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>((rgb >> 16) & 0xFF), alpha);
}

// Only the low 32 bits of the value are kept, so -1 becomes 0xFFFFFFFF and is returned as it is.
TARGB ToARGB(int64_t value) {
    const auto v = static_cast<uint32_t>(value);
    // Anything above 0xFFFFFF is taken as ARGB already. That includes system colours such as
    // 0x80000005, which are therefore not resolved here.
    if (v > 0xFFFFFF) return v;
    return ColorToARGB(v, 255);
}

// ---------------------------------------------------------------------------
// Components

TZorvaDeviceComponent::~TZorvaDeviceComponent() {
    // A component that dies while registered takes itself out of the screen's list, so the screen
    // never calls a destroyed object.
    if (registeredWith_ != nullptr) registeredWith_->RemoveComponent(*this);
}

void TZorvaScreen::InsertComponent(TZorvaDeviceComponent& component) {
    // Inserting a component twice into the same screen is a no-op, so it is never listed twice.
    if (component.registeredWith_ == this) return;
    // A component belongs to at most one screen; inserting it here first removes it from the other
    // screen.
    if (component.registeredWith_ != nullptr) component.registeredWith_->RemoveComponent(component);
    Components.push_back(&component);
    component.registeredWith_ = this;
    component.ScreenInserted(*this);
}

// std::erase removes every copy of the pointer. Removing a component that is not listed changes
// nothing.
void TZorvaScreen::RemoveComponent(TZorvaDeviceComponent& component) {
    std::erase(Components, &component);
    if (component.registeredWith_ == this) component.registeredWith_ = nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle

TZorvaScreen::TZorvaScreen(platform::Application* ownerWindow) {
    // Numbers are written and read with "." whatever the desktop's settings say.
    std::setlocale(LC_NUMERIC, "C");
    // Makes the C++ global locale use the classic numeric facet as well, matching the setlocale
    // call for C functions.
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
    Window = ownerWindow;
    PreviousWindow = ownerWindow;
    Graphics = std::make_unique<platform::GraphicsDevice>();
    // Builds an identity gamma ramp: entry i is i * 256, so entry 255 is 65280.
    // NotifyDeviceRestored sends this ramp to every new or reset device.
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<uint16_t>(i * 256);
        GammaRamp.Red[i] = GammaRamp.Green[i] = GammaRamp.Blue[i] = v;
    }
    Fire(OnCreate);
}

TZorvaScreen::~TZorvaScreen() {
    if (Window != nullptr) Window->SetSystemPointerVisible(true);
    ReleaseDevice();
    Fire(OnDestroy);
    // registeredWith_ is cleared before ScreenRemoved so that a component destroyed afterwards
    // does not call back into this dying screen. The loop runs over a copy so that a handler that
    // inserts or removes components cannot invalidate it.
    for (TZorvaDeviceComponent* c : std::vector<TZorvaDeviceComponent*>(Components)) {
        c->registeredWith_ = nullptr;
        c->ScreenRemoved(*this);
    }
}

void TZorvaScreen::Fire(const TNotifyEvent& event) {
    if (event) event(*this);
}

// Null both after Graphics has been destroyed (a failed create or ReleaseDevice) and while
// Graphics exists without a device.
platform::GraphicsDevice* TZorvaScreen::Device() const {
    return Graphics && Graphics->HasDevice() ? Graphics.get() : nullptr;
}

void TZorvaScreen::AttachWindow(platform::Application* window) {
    // A null window is never remembered as the previous window.
    if (Window != nullptr) PreviousWindow = Window;
    Window = window;
}

int TZorvaScreen::Initialize() {
    // Graphics is gone after ReleaseDevice or a failed CreateDevice, so a later Initialize reports
    // NoDirect3D instead of trying again.
    if (!Graphics) return ReportError(kReportFatal, NoDirect3D);
    // CreateDevice has already reported its own error, so the code 1 is returned here without a
    // second report.
    if (!CreateDevice()) return 1;
    UpdatePointerVisibility();
    Active = true;
    return 0;
}

bool TZorvaScreen::SupportedFullScreenSize(int width, int height) const {
    static constexpr std::array<std::array<int, 2>, 7> kModes = {
        {{800, 600}, {640, 400}, {640, 480}, {1024, 768}, {320, 200}, {320, 240}, {1280, 1024}}};
    for (const auto& m : kModes) {
        if (m[0] == width && m[1] == height) return true;
    }
    return false;
}

void TZorvaScreen::FillPresentParameters(bool creating) {
    // During a reset, the previous parameters are kept, and with them the window and depth buffer,
    // which are set only when creating.
    platform::PresentParameters p = creating ? platform::PresentParameters{} : Present;
    p.LockableBackBuffer = BackBufferAccess;
    p.Windowed = !FullScreen;
    // An unlisted full-screen size is counted as a beep and replaced by an 800 x 600 back buffer;
    // Width and Height keep their values. For example, 1920 x 1080 in full screen gives 800 x 600
    // and adds one to BeepCount.
    if (FullScreen && !SupportedFullScreenSize(Width, Height)) {
        Beep();
        p.BackBufferWidth = 800;
        p.BackBufferHeight = 600;
    } else {
        p.BackBufferWidth = Width;
        p.BackBufferHeight = Height;
    }
    if (FullScreen) {
        // The Bpp setter only ever stores 16 or 32, so anything but 16 gets the 32-bit format.
        p.Format = Bpp == 16 ? platform::BackBufferFormat::R5G6B5 : platform::BackBufferFormat::A8R8G8B8;
        // Full screen needs at least one back buffer, and the corrected count is written back to
        // BBCount.
        if (BBCount < 1) BBCount = 1;
        p.BackBufferCount = BBCount;
        p.WaitForRetrace = VSYNC;
        p.RefreshRate = Frequency;
    } else {
        // Windowed mode always takes the desktop's current format and turns off vsync and the
        // refresh rate, whatever Bpp, VSYNC and Frequency hold.
        p.Format = Graphics->DesktopFormat();
        p.BackBufferCount = 0;
        p.WaitForRetrace = false;
        p.RefreshRate = 0;
    }
    if (creating) {
        p.Window = Window != nullptr ? Window->NativeWindow() : nullptr;
        p.DepthBuffer = ZBuffer;
    }
    Present = p;
    // Full screen is the desktop's own mode, entered and left by the window.
    if (Window != nullptr && Window->FullScreen() != FullScreen) Window->SetFullScreen(FullScreen);
}

bool TZorvaScreen::CreateDevice() {
    // Any earlier device is dropped first, so calling this again rebuilds the device from scratch.
    Graphics->ReleaseDevice();
    FillPresentParameters(true);
    // The hardware device falls back to the software renderer once.
    const auto typeFor = [](TRenderMode mode) {
        // rmReference also maps to the software device; only rmHardware asks for hardware.
        return mode == rmHardware ? platform::DeviceType::Hardware : platform::DeviceType::Software;
    };
    platform::DeviceResult result = Graphics->CreateDevice(typeFor(RenderMode), Present);
    // After a failed hardware attempt, RenderMode stays rmSoftware, so later creations go straight
    // to software.
    if (result != platform::kDeviceOk && RenderMode == rmHardware) {
        RenderMode = rmSoftware;
        result = Graphics->CreateDevice(typeFor(RenderMode), Present);
    }
    if (result != platform::kDeviceOk) {
        FailureReason = Graphics->LastError();
        // Graphics is destroyed on failure, so Device() is null from here on and every drawing
        // call returns at once.
        Graphics.reset();
        ReportError(kReportFatal, NoCompatibleDevices);
        return false;
    }
    if (!Graphics->ReadCapabilities()) {
        FailureReason = Graphics->LastError();
        Graphics.reset();
        ReportError(kReportFatal, platform::kDeviceFailed);
        return false;
    }
    // The reason is kept only for a failed creation; a success clears it, so ErrorMessage adds
    // nothing stale.
    FailureReason.clear();
    Active = true;
    Ready = true;
    // States come before the vertex buffer and stream, and all of these come before the components
    // restore and OnInit fires, so handlers find a fully set device.
    ApplyDefaultStates();
    CreateVertexBuffer();
    Graphics->SetVertexFormat();
    Graphics->SetStreamSource();
    NotifyDeviceRestored();
    Fire(OnInit);
    return true;
}

bool TZorvaScreen::CreateVertexBuffer() {
    // Managed or default pool: the device keeps vertices in memory either way.
    return Graphics->CreateVertexBuffer(kVertexBufferBytes) == platform::kDeviceOk;
}

void TZorvaScreen::UpdatePointerVisibility() {
    if (Window != nullptr) Window->SetSystemPointerVisible(ShowMouseCursor);
}

void TZorvaScreen::ApplyDefaultStates() {
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    using namespace platform;
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::LastPixel, 1);
    d->SetRenderState(RenderState::CullMode, kCullNone);
    d->SetRenderState(RenderState::ZEnable, 1);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    d->SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    d->SetRenderState(RenderState::DitherEnable, 0);
    d->SetTextureStageState(TextureStageState::ColorOp, kTextureOpModulate);
    d->SetTextureStageState(TextureStageState::ColorArg1, kTextureArgTexture);
    d->SetTextureStageState(TextureStageState::ColorArg2, kTextureArgDiffuse);
    d->SetTextureStageState(TextureStageState::AlphaOp, kTextureOpModulate);
    d->SetTextureStageState(TextureStageState::AlphaArg1, kTextureArgTexture);
    d->SetTextureStageState(TextureStageState::AlphaArg2, kTextureArgDiffuse);
    d->SetTextureStageState(TextureStageState::MagFilter, kFilterPoint);
    d->SetTextureStageState(TextureStageState::MinFilter, kFilterPoint);
    d->SetTextureStageState(TextureStageState::MinFilter, kFilterNone);
    d->SetRenderState(RenderState::FillMode, kFillSolid);
}

namespace {
// The two lists fix the layout of SavedStates: 8 render states, then 8 stage states, then the fill
// mode at index 16, 17 values in all.
constexpr std::array<RenderState, 8> kSavedRenderStates = {
    RenderState::Lighting,         RenderState::LastPixel, RenderState::CullMode,  RenderState::ZEnable,
    RenderState::AlphaBlendEnable, RenderState::SrcBlend,  RenderState::DestBlend, RenderState::DitherEnable};
constexpr std::array<TextureStageState, 8> kSavedStageStates = {
    TextureStageState::ColorOp,   TextureStageState::ColorArg1, TextureStageState::ColorArg2,
    TextureStageState::AlphaOp,   TextureStageState::AlphaArg1, TextureStageState::AlphaArg2,
    TextureStageState::MagFilter, TextureStageState::MinFilter};
}  // namespace

void TZorvaScreen::SaveStates() {
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    size_t i = 0;
    for (RenderState s : kSavedRenderStates) SavedStates[i++] = d->GetRenderState(s);
    for (TextureStageState s : kSavedStageStates) SavedStates[i++] = d->GetTextureStageState(s);
    // The fill mode goes last, at index 16, matching the order RestoreStates reads back.
    SavedStates[i] = d->GetRenderState(RenderState::FillMode);
}

void TZorvaScreen::RestoreStates() {
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    size_t i = 0;
    // The values are read back in exactly the order SaveStates wrote them; changing one list
    // without the other mixes up states.
    for (RenderState s : kSavedRenderStates) d->SetRenderState(s, SavedStates[i++]);
    for (TextureStageState s : kSavedStageStates) d->SetTextureStageState(s, SavedStates[i++]);
    d->SetRenderState(RenderState::FillMode, SavedStates[i]);
}

int TZorvaScreen::ResetDevice() {
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return 1;
    // The states are read before the reset so that the reset device gets them back instead of
    // starting over from the defaults.
    SaveStates();
    NotifyDeviceLost();
    // Components lose their resources and the vertex buffer is released before the reset;
    // CreateVertexBuffer makes a new one only after a successful reset.
    d->ReleaseVertexBuffer();
    Fire(OnUnInit);
    d->SetTexture(nullptr);
    FillPresentParameters(false);
    const platform::DeviceResult result = d->Reset(Present);
    // On failure the device result is returned, and the vertex buffer and the components'
    // resources stay released until a later reset succeeds.
    if (result != platform::kDeviceOk) return result;
    UpdatePointerVisibility();
    CreateVertexBuffer();
    RestoreStates();
    NotifyDeviceRestored();
    Fire(OnInit);
    return 0;
}

int TZorvaScreen::ToggleFullScreen() {
    // While Ready is false, BeginScene begins no scene.
    Ready = false;
    FullScreen = !FullScreen;
    ResetDevice();
    // Leaving full screen, the window system puts the window back where it was.
    AttachWindow(PreviousWindow);
    Active = true;
    Ready = true;
    return 0;
}

void TZorvaScreen::ReleaseDevice() {
    Ready = false;
    Active = false;
    // Active and Ready are cleared even when there is no device, so scenes stop either way.
    if (Device() == nullptr) return;
    NotifyDeviceLost();
    Fire(OnUnInit);
    Graphics->ReleaseVertexBuffer();
    Graphics->ReleaseDevice();
    // From here on Device() is null and Initialize reports NoDirect3D; the screen cannot make a
    // new device.
    Graphics.reset();
}

void TZorvaScreen::NotifyDeviceRestored() {
    // The gamma ramp is sent again on every creation and reset.
    if (platform::GraphicsDevice* d = Device()) {
        d->SetTexture(nullptr);
        d->SetGammaRamp(GammaRamp);
    }
    using K = TZorvaDeviceComponent::TKind;
    // Image-list textures exist before any font or GUI restores.
    for (size_t i = 0; i < Components.size(); ++i) {
        if (Components[i]->DeviceComponentKind() == K::ImageList) Components[i]->DeviceRestored();
    }
    // Indexes are used with size() read on each pass, so a component that a handler appends is
    // visited in the same loop.
    for (size_t i = 0; i < Components.size(); ++i) {
        if (Components[i]->DeviceComponentKind() != K::ImageList) Components[i]->DeviceRestored();
    }
}

void TZorvaScreen::NotifyDeviceLost() {
    if (platform::GraphicsDevice* d = Device()) d->SetTexture(nullptr);
    using K = TZorvaDeviceComponent::TKind;
    for (size_t i = 0; i < Components.size(); ++i) {
        // Bitmap fonts go before everything else, including the image lists they were restored
        // after.
        if (Components[i]->DeviceComponentKind() == K::BitmapFont) Components[i]->DeviceLost();
    }
    for (size_t i = 0; i < Components.size(); ++i) {
        if (Components[i]->DeviceComponentKind() != K::BitmapFont) Components[i]->DeviceLost();
    }
}

// ---------------------------------------------------------------------------
// Frame

void TZorvaScreen::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (DrawingOff) return;
    // The depth buffer is cleared only when ZBuffer asked for one.
    if (platform::GraphicsDevice* d = Device()) d->Clear(MakeARGB(r, g, b, a), ZBuffer);
}

void TZorvaScreen::BeginScene() {
    if (DrawingOff) return;
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    switch (d->TestCooperativeLevel()) {
    // A lost device skips the frame without beginning a scene; EndScene then does nothing, because
    // InScene stays false.
    case platform::CooperativeLevel::Lost: return;
    // A device that can be reset is reset here, and this frame draws nothing.
    case platform::CooperativeLevel::NotReset:
        if (!FullScreen) Present.Format = d->DesktopFormat();
        ResetDevice();
        return;
    case platform::CooperativeLevel::Usable:
        // InScene is set only when a scene has really begun, which makes EndScene safe to call in
        // any case.
        if (Active && Ready) {
            d->BeginScene();
            InScene = true;
        }
        return;
    }
}

void TZorvaScreen::EndScene() {
    // Cleared before any device call, so a second EndScene does nothing even when the device has
    // gone.
    if (!InScene) return;
    InScene = false;
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    d->EndScene();
    // The screenshot is taken after the scene ends and before Present, so it holds the finished
    // frame.
    if (ScreenshotPending) TakeScreenshot();
    // Frames are timed by the window's clock, the one the game's ticks follow.
    d->SetFrameClock(Window != nullptr ? &Window->Clock() : nullptr);
    d->Present();
}

TPoint TZorvaScreen::ClientToBackBuffer(TPoint client) const {
    TPoint p = client;
    // Without a device, the point comes back unchanged.
    if (platform::GraphicsDevice* d = Device()) d->WindowToBackBuffer(client.X, client.Y, p.X, p.Y);
    return p;
}

TPoint TZorvaScreen::BackBufferToClient(TPoint backBuffer) const {
    TPoint p = backBuffer;
    if (platform::GraphicsDevice* d = Device()) d->BackBufferToWindow(backBuffer.X, backBuffer.Y, p.X, p.Y);
    return p;
}

void TZorvaScreen::RequestScreenshot(const std::string& fileName) {
    ScreenshotFile = fileName;
    ScreenshotPending = true;
}

void TZorvaScreen::TakeScreenshot() {
    if (platform::GraphicsDevice* d = Device()) d->SaveClientAreaBmp(ScreenshotFile);
    ScreenshotPending = false;
}

// ---------------------------------------------------------------------------
// Colour, blending, filtering

void TZorvaScreen::SetRed(uint8_t value) {
    Red = value;
    // Each channel setter rebuilds PackedColor, so SubmitVertices always modulates with the
    // current four bytes.
    PackedColor = MakeARGB(Red, Green, Blue, Alpha);
}

void TZorvaScreen::SetGreen(uint8_t value) {
    Green = value;
    PackedColor = MakeARGB(Red, Green, Blue, Alpha);
}

void TZorvaScreen::SetBlue(uint8_t value) {
    Blue = value;
    PackedColor = MakeARGB(Red, Green, Blue, Alpha);
}

void TZorvaScreen::SetAlpha(uint8_t value) {
    Alpha = value;
    PackedColor = MakeARGB(Red, Green, Blue, Alpha);
}

void TZorvaScreen::SetColor(TARGB color) {
    PackedColor = color;
    // The top byte is alpha, then red, green and blue, the reverse of what MakeARGB packs.
    Alpha = static_cast<uint8_t>(color >> 24);
    Red = static_cast<uint8_t>(color >> 16);
    Green = static_cast<uint8_t>(color >> 8);
    Blue = static_cast<uint8_t>(color);
}

void TZorvaScreen::SetFrequency(uint32_t value) {
    static constexpr std::array<uint32_t, 16> kRates = {56,  60,  70,  72,  75,  85,  90,  100,
                                                        120, 140, 144, 150, 160, 170, 200, 240};
    // Any rate not in the list gives 0: 60 stays 60, while 59 becomes 0.
    Frequency = 0;
    for (uint32_t rate : kRates) {
        if (rate == value) Frequency = value;
    }
}

void TZorvaScreen::SetFiltering(bool linear) {
    if (platform::GraphicsDevice* d = Device()) {
        const uint32_t filter = linear ? platform::kFilterLinear : platform::kFilterPoint;
        d->SetTextureStageState(TextureStageState::MagFilter, filter);
        d->SetTextureStageState(TextureStageState::MinFilter, filter);
    }
    // Filtering is recorded even without a device.
    Filtering = linear;
}

void TZorvaScreen::SetBlendMode(int mode) {
    // -1 and the mode already in use are ignored, so repeated calls make no device calls.
    if (mode == BlendMode || mode == -1) return;
    const TBlendPair pair = BlendFactorsForMode(mode);
    if (platform::GraphicsDevice* d = Device()) {
        d->SetRenderState(RenderState::SrcBlend, pair.Source);
        d->SetRenderState(RenderState::DestBlend, pair.Destination);
    }
    BlendMode = mode;
}

void TZorvaScreen::SubmitVertices(TScreenVertex* vertices, int count) {
    if (DrawingOff || vertices == nullptr || count <= 0) return;
    // Rotation is in degrees; the constant is pi / 180.
    const auto theta = static_cast<float>(Rotation * 0.017453292519943295);
    const auto a = static_cast<float>(std::cos(static_cast<double>(theta)) * ScaleX);
    const auto b = static_cast<float>(std::sin(static_cast<double>(theta)) * ScaleX);
    const auto c = static_cast<float>(-std::sin(static_cast<double>(theta)) * ScaleY);
    const auto dd = static_cast<float>(std::cos(static_cast<double>(theta)) * ScaleY);
    const double cx = CenterX, cy = CenterY;
    for (int i = 0; i < count; ++i) {
        TScreenVertex& v = vertices[i];
        // Each vertex colour is scaled channel by channel by the global colour, so the default
        // white 0xFFFFFFFF leaves colours as they are.
        v.Color = Modulate(v.Color, PackedColor, 24) | Modulate(v.Color, PackedColor, 16) |
                  Modulate(v.Color, PackedColor, 8) | Modulate(v.Color, PackedColor, 0);
        // Each point is rotated and scaled about (CenterX, CenterY), then moved by the offset.
        // With Rotation 90, unit scale and the centre at 0, the point (10, 0) becomes (0, 10). The
        // caller's array is changed in place, even when there is no device.
        const double x = v.X - cx, y = v.Y - cy;
        v.X = static_cast<float>(a * x + c * y + cx + OffsetX);
        v.Y = static_cast<float>(b * x + dd * y + cy + OffsetY);
    }
    platform::GraphicsDevice* d = Device();
    if (d == nullptr) return;
    d->SetVertexFormat();
    // Only count vertices are locked and copied; a failed lock drops the draw without an error.
    platform::ScreenVertex* buffer = d->LockVertexBuffer(static_cast<size_t>(count));
    if (buffer == nullptr) return;
    std::copy(vertices, vertices + count, buffer);
    d->UnlockVertexBuffer();
    d->SetStreamSource();
}

// ---------------------------------------------------------------------------
// Errors

int TZorvaScreen::ReportError(int kind, int32_t code) {
    if (Window != nullptr) Window->SetSystemPointerVisible(true);
    // The error kind is always Device; only the fatal flag depends on kind.
    ReportTo(OnError, TZorvaError{TZorvaErrorKind::Device, ErrorMessage(code), "", kind == kReportFatal});
    return code;
}

// FailureReason comes from the last failed device creation and is empty after a successful one.
std::string TZorvaScreen::ErrorMessage(int32_t code) const { return WithReason(ErrorText(code), FailureReason); }
