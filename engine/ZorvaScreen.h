#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ZorvaErrors.h"
#include "engine/ZorvaTypes.h"
#include "platform/GraphicsDevice.h"

namespace platform {
class Application;
}  // namespace platform

class TZorvaScreen;

using TScreenVertex = platform::ScreenVertex;

enum TPoolType { plManaged, plDefault };
enum TRenderMode { rmHardware, rmReference, rmSoftware };

// Error codes that ReportError turns into messages. Device failure codes
// (platform::DeviceResult) are reported too.
enum TScreenError : int32_t {
    NoDirect3D = 0x1001,
    NoCompatibleDevices,
    NoWindowableDevices,
    NoHardwareDevice,
    HalNotCompatible,
    NoWindowedHal,
    NoDesktopHal,
    NoHalThisMode,
    NonZeroRefCount,
    ResetFailed,
};
constexpr int kReportFatal = 1;

// ARGB helpers shared by the engine and the game.
// Window-system colours are 0x00BBGGRR; system colours (0x80000000 | index)
// resolve to the classic desktop scheme.
uint32_t ResolveSystemColor(uint32_t color);
TARGB ColorToARGB(uint32_t color, uint8_t alpha);
// Up to 0xFFFFFF: 0x00BBGGRR made opaque ARGB; larger values unchanged.
TARGB ToARGB(int64_t value);
constexpr TARGB OpaqueBlack() { return 0xFF000000u; }

// A component that holds device resources. The screen calls its handlers
// whenever the device is created, reset or released; see TZorvaScreen.
class TZorvaDeviceComponent {
public:
    enum class TKind { ImageList, Font, BitmapFont, GUI };

    explicit TZorvaDeviceComponent(TKind kind) : kind_(kind) {}
    virtual ~TZorvaDeviceComponent();
    TZorvaDeviceComponent(const TZorvaDeviceComponent&) = delete;
    TZorvaDeviceComponent& operator=(const TZorvaDeviceComponent&) = delete;

    TKind DeviceComponentKind() const { return kind_; }
    // The device now exists: create resources.
    virtual void DeviceRestored() = 0;
    // The device is about to go (image lists keep their managed textures).
    virtual void DeviceLost() = 0;

protected:
    // The screen of the same owner: taken when inserted, forgotten when it goes.
    virtual void ScreenInserted(TZorvaScreen&) {}
    virtual void ScreenRemoved(TZorvaScreen&) {}

private:
    friend class TZorvaScreen;
    TKind kind_;
    TZorvaScreen* registeredWith_ = nullptr;
};

// The engine's one drawing surface: the device, the global 2D transform and
// colour applied to every vertex, and device-loss handling.
class TZorvaScreen {
public:
    using TNotifyEvent = std::function<void(TZorvaScreen& sender)>;

    explicit TZorvaScreen(platform::Application* ownerWindow = nullptr);
    ~TZorvaScreen();
    TZorvaScreen(const TZorvaScreen&) = delete;
    TZorvaScreen& operator=(const TZorvaScreen&) = delete;

    // Components of the same owner, in creation order.
    void InsertComponent(TZorvaDeviceComponent& component);
    void RemoveComponent(TZorvaDeviceComponent& component);

    void AttachWindow(platform::Application* window);
    int Initialize();
    int ToggleFullScreen();
    void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void BeginScene();
    void EndScene();
    void SetColor(TARGB color);
    void SetFiltering(bool linear);
    void SetBlendMode(int mode);
    void SubmitVertices(TScreenVertex* vertices, int count);
    // Shows the system pointer and hands the code's message to OnError, fatal
    // when `kind` is kReportFatal; returns the code. The owner shows it and,
    // for a fatal one, ends the program: the screen is of no use after it.
    int ReportError(int kind, int32_t code);
    // The message of a code, with the reason of the last failed device creation.
    std::string ErrorMessage(int32_t code) const;
    int ResetDevice();
    void ReleaseDevice();
    void ApplyDefaultStates();
    void SaveStates();
    void RestoreStates();
    void NotifyDeviceRestored();
    void NotifyDeviceLost();

    // A point of the window's client area in back-buffer pixels (full screen letter-boxes).
    TPoint ClientToBackBuffer(TPoint client) const;
    TPoint BackBufferToClient(TPoint backBuffer) const;

    // Asks EndScene to save the client area as a BMP file (nothing in the game does).
    void RequestScreenshot(const std::string& fileName);

    // Off: nothing is drawn at all. Scenes, clears and draws return at once,
    // pictures make no textures and texts are not rendered, while everything
    // that is not drawing (sprites moving, their outlines, text measures)
    // goes on as before. For replays that only want the game's logic.
    void SetDrawingOff(bool off) { DrawingOff = off; }
    bool IsDrawingOff() const { return DrawingOff; }

    // Properties with setter rules.
    uint8_t GetRed() const { return Red; }
    uint8_t GetGreen() const { return Green; }
    uint8_t GetBlue() const { return Blue; }
    uint8_t GetAlpha() const { return Alpha; }
    void SetRed(uint8_t value);
    void SetGreen(uint8_t value);
    void SetBlue(uint8_t value);
    void SetAlpha(uint8_t value);
    TARGB GetPackedColor() const { return PackedColor; }
    int GetBpp() const { return Bpp; }
    void SetBpp(int value) { Bpp = value == 32 ? 32 : 16; }
    uint32_t GetFrequency() const { return Frequency; }
    void SetFrequency(uint32_t value);

    // The device, or null while there is none.
    platform::GraphicsDevice* Device() const;
    bool IsActive() const { return Active; }
    bool IsReady() const { return Ready; }
    bool IsInScene() const { return InScene; }
    int GetBlendMode() const { return BlendMode; }
    bool GetFiltering() const { return Filtering; }
    const platform::PresentParameters& GetPresentParameters() const { return Present; }
    platform::Application* GetWindow() const { return Window; }
    int BeepCount() const { return Beeps; }

    // Published properties without setter rules.
    TPoolType Pool = plManaged;
    float ScaleX = 1;
    float ScaleY = 1;
    int CenterX = 0;
    int CenterY = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    float Rotation = 0;
    bool ShowMouseCursor = true;
    TRenderMode RenderMode = rmHardware;
    int Width = 800;
    int Height = 600;
    bool ZBuffer = true;
    bool FullScreen = false;
    bool VSYNC = false;
    bool BackBufferAccess = false;
    int BBCount = 0;
    TNotifyEvent OnCreate, OnDestroy, OnInit, OnUnInit;
    TZorvaErrorEvent OnError;

private:
    static constexpr size_t kVertexBufferBytes = 917504;
    static constexpr size_t kSavedStateCount = 17;

    bool CreateDevice();
    void FillPresentParameters(bool creating);
    bool SupportedFullScreenSize(int width, int height) const;
    bool CreateVertexBuffer();
    void UpdatePointerVisibility();
    void TakeScreenshot();
    void Fire(const TNotifyEvent& event);
    void Beep() { ++Beeps; }

    std::vector<TZorvaDeviceComponent*> Components;
    bool Filtering = false;
    int BlendMode = 0;
    platform::GammaRamp GammaRamp;
    std::array<uint32_t, kSavedStateCount> SavedStates{};
    platform::Application* Window = nullptr;
    platform::Application* PreviousWindow = nullptr;
    bool ScreenshotPending = false;
    std::string ScreenshotFile;
    bool Active = false;
    bool Ready = false;
    bool InScene = false;
    bool DrawingOff = false;
    uint8_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
    TARGB PackedColor = 0xFFFFFFFF;
    int Bpp = 16;
    uint32_t Frequency = 0;
    std::unique_ptr<platform::GraphicsDevice> Graphics;  // the graphics system; its device comes and goes
    platform::PresentParameters Present;
    int Beeps = 0;
    std::string FailureReason;  // the video system's words for the last failed device creation
};
