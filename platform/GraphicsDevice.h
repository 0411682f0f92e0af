#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace platform {

// A vertex already transformed and lit: pixel position, colour, texture coordinate.
struct ScreenVertex {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float RHW = 1;
    uint32_t Color = 0;  // ARGB
    float U = 0;
    float V = 0;
};
static_assert(sizeof(ScreenVertex) == 28, "the vertex record is 28 bytes");

// Result codes of device operations; 0 is success.
enum DeviceResult : int32_t {
    kDeviceOk = 0,
    kDeviceFailed = -1,
    kDeviceOutOfMemory = -2,
    kDeviceOutOfVideoMemory = -3,
    kDeviceLost = -4,
};

enum class DeviceType { Hardware, Software };
enum class CooperativeLevel { Usable, Lost, NotReset };
enum class BackBufferFormat { Desktop, R5G6B5, A8R8G8B8, X8R8G8B8 };

struct PresentParameters {
    int BackBufferWidth = 800;
    int BackBufferHeight = 600;
    BackBufferFormat Format = BackBufferFormat::Desktop;
    int BackBufferCount = 1;
    bool Windowed = true;
    bool LockableBackBuffer = false;
    bool DepthBuffer = false;
    uint32_t RefreshRate = 0;
    bool WaitForRetrace = false;
    // The SDL_Window* to render into; null renders into an off-screen surface.
    void* Window = nullptr;
};

// Render states the engine sets; the values are those of the fixed-function pipeline.
enum class RenderState {
    Lighting,
    LastPixel,
    CullMode,
    ZEnable,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    DitherEnable,
    FillMode,
    Count
};
enum class TextureStageState {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    MagFilter,
    MinFilter,
    Count
};

enum BlendFactor : uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
};
enum TextureFilter : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
constexpr uint32_t kCullNone = 1;
constexpr uint32_t kFillSolid = 3;
constexpr uint32_t kTextureOpModulate = 4;
constexpr uint32_t kTextureArgDiffuse = 0;
constexpr uint32_t kTextureArgTexture = 2;

struct GammaRamp {
    std::array<uint16_t, 256> Red{}, Green{}, Blue{};
};

class GraphicsDevice;

// A texture in "managed" memory: uploaded again whenever the device is created
// anew or reset after losing its contents. The pixels for that come from the
// texture's source when it has one (nothing is kept), else from a kept copy.
class DeviceTexture {
public:
    ~DeviceTexture();
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    int Width() const { return width_; }  // the texture's size: powers of two
    int Height() const { return height_; }
    bool Opaque() const { return opaque_; }
    // The texels the renderer really stores: the picture and one transparent
    // texel right and below it (as far as the power-of-two size reaches), or
    // the whole power-of-two size when compact textures are off.
    int StoredWidth() const { return storedWidth_; }
    int StoredHeight() const { return storedHeight_; }

private:
    friend class GraphicsDevice;
    DeviceTexture() = default;

    GraphicsDevice* device_ = nullptr;
    void* native_ = nullptr;  // SDL_Texture*, null while there is no device
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int storedWidth_ = 0;
    int storedHeight_ = 0;
    bool whole_ = false;  // drawn past its picture once: stored at its whole size from then on
    uint64_t version_ = 0;  // new with every upload of the texels
    std::vector<uint32_t> pixels_;  // the picture's ARGB rows, kept only without a source
    std::function<bool(std::vector<uint32_t>&)> source_;
};

// The drawing device on SDL_Renderer. One object lives as long as the screen
// (the "graphics system"); the renderer inside it is the device, created,
// reset and released through the operations below. Without a window it
// renders with the software renderer into a surface whose pixels can be read.
class GraphicsDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Device lifetime. A hardware device in a window draws with OpenGL unless
    // OpenGL runs on the CPU (see WindowRenderer.h): then with the software renderer.
    DeviceResult CreateDevice(DeviceType type, const PresentParameters& parameters);
    // Why the last creation failed, in the video system's words (empty after a success).
    const std::string& LastError() const { return lastError_; }
    bool ReadCapabilities() const;
    void ReleaseDevice();
    bool HasDevice() const;
    CooperativeLevel TestCooperativeLevel();
    DeviceResult Reset(const PresentParameters& parameters);
    BackBufferFormat DesktopFormat() const;
    DeviceType Type() const { return type_; }
    const PresentParameters& Parameters() const { return parameters_; }

    // Frame. Clears and draws are kept until a frame is shown; Present shows
    // the frame when the display is due for one (its refresh rate, 60 when it
    // reports none) and otherwise never rasterises it. What a shown frame looks
    // like does not depend on how many frames were left out before it.
    DeviceResult BeginScene();
    DeviceResult EndScene();
    DeviceResult Present();
    void Clear(uint32_t argb, bool depth);
    // The clock that times the frames (the process's real clock by default).
    void SetFrameClock(const IClock* clock);
    // Off: every frame is rasterised and shown, as a display with no limit would.
    void SetPresentPacing(bool on);
    // Off: opaque pictures are blended like any other (same pixels, slower).
    void SetOpaqueFastPath(bool on) { opaqueFastPath_ = on; }
    // Off: every texture stores its whole power-of-two size (same pixels, more
    // memory). Existing textures are stored again at once.
    void SetCompactTextures(bool on);
    // Off: every shown frame is rasterised and shown whole. On: a software
    // renderer whose back buffer is the window's own size (or no window)
    // rasterises and shows only the cells where the frame differs from the last.
    // On unless TIDEWICK_CHANGED_REGIONS is 0 (for measurements).
    void SetChangedRegions(bool on);
    static bool ChangedRegionsByDefault();
    // Called with the finished back buffer of every frame that is shown (tests).
    void SetFrameShownHandler(std::function<void()> handler) { frameShown_ = std::move(handler); }
    int RefreshRate() const;
    // Draws kept for the frame reach the back buffer now.
    void RasterisePendingDraws() const;

    // State.
    uint32_t GetRenderState(RenderState state) const;
    void SetRenderState(RenderState state, uint32_t value);
    uint32_t GetTextureStageState(TextureStageState state) const;
    void SetTextureStageState(TextureStageState state, uint32_t value);
    void SetTexture(DeviceTexture* texture);
    DeviceTexture* Texture() const { return texture_; }
    void SetGammaRamp(const GammaRamp& ramp) { gamma_ = ramp; }
    const GammaRamp& Gamma() const { return gamma_; }

    // Vertices: one buffer, written from its start, drawn as a triangle fan.
    DeviceResult CreateVertexBuffer(size_t bytes);
    void ReleaseVertexBuffer();
    bool HasVertexBuffer() const { return !vertexBuffer_.empty(); }
    // The first `count` vertices of the buffer, discarding what was there; null when they do not fit.
    ScreenVertex* LockVertexBuffer(size_t count);
    void UnlockVertexBuffer() {}
    void SetVertexFormat() {}
    void SetStreamSource() { streamBound_ = HasVertexBuffer(); }
    DeviceResult DrawTriangleFan(int startVertex, int primitiveCount);

    // Textures: the picture (rows top to bottom, ARGB) sits at the top left of
    // a power-of-two texture whose other texels are transparent black. `source`,
    // when given, fills the same picture again after a device loss, so that the
    // device need not keep a copy of its pixels.
    using TextureSource = std::function<bool(std::vector<uint32_t>& argb)>;
    std::unique_ptr<DeviceTexture> CreateTexture(const uint32_t* argb, int width, int height,
                                                 TextureSource source = {});
    int MaxTextureSize() const;

    // A point of the window's client area in back-buffer pixels (full screen
    // scales and letter-boxes the back buffer); unchanged without a window.
    void WindowToBackBuffer(int windowX, int windowY, int& x, int& y) const;
    // The other way: a back-buffer pixel's place in the window's client area.
    void BackBufferToWindow(int x, int y, int& windowX, int& windowY) const;

    // The back buffer as ARGB rows (tests, screenshots).
    bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) const;
    // Saves the back buffer's client area as a 32-bit BMP file.
    bool SaveClientAreaBmp(const std::string& fileName) const;

    // Test hooks: the next creations fail; the device is lost until reset.
    void FailNextDeviceCreations(int count, std::string reason = "refused for a test") {
        failCreations_ = count;
        failReason_ = std::move(reason);
    }
    void SimulateDeviceLoss() { lostPending_ = true; }
    // Counters for tests: state writes, draw calls, frames ended with Present, frames shown.
    int StateWrites() const { return stateWrites_; }
    int DrawCalls() const { return drawCalls_; }
    int Presents() const { return presents_; }
    int FramesShown() const { return framesShown_; }
    // Pixels rasterised again for the last shown frame; -1 when it was drawn whole.
    long long LastChangedArea() const { return lastChangedArea_; }
    // The vertices of the last draw, after the device's own pixel-centre shift.
    const std::vector<ScreenVertex>& LastDrawnVertices() const { return lastDrawn_; }

private:
    friend class DeviceTexture;
    struct Native;

    DeviceResult Failed(DeviceResult result, std::string reason);
    // SDL's text for the failure just now.
    static std::string SdlReason();
    void Forget(DeviceTexture* texture);
    bool Upload(DeviceTexture& texture, const uint32_t* argb);
    bool Reupload(DeviceTexture& texture);
    bool ReachesPastStoredTexels(const DeviceTexture& texture, size_t firstVertex, size_t count) const;
    void StoreWhole(DeviceTexture& texture);
    void DropNativeTextures();
    void UploadAllTextures();
    bool ShowsChangedRegions() const;
    // Copies the frame's texture, scaled, into the window and shows it.
    void PresentScaledFrame(bool windowDisturbed);
    void ShowFrame();
    bool ApplyPresentation(const PresentParameters& parameters);

    std::unique_ptr<Native> native_;
    PresentParameters parameters_;
    DeviceType type_ = DeviceType::Hardware;
    std::array<uint32_t, static_cast<size_t>(RenderState::Count)> renderStates_{};
    std::array<uint32_t, static_cast<size_t>(TextureStageState::Count)> stageStates_{};
    GammaRamp gamma_;
    DeviceTexture* texture_ = nullptr;
    std::vector<DeviceTexture*> textures_;
    std::vector<ScreenVertex> vertexBuffer_;
    std::vector<ScreenVertex> lastDrawn_;
    bool streamBound_ = false;
    bool inScene_ = false;
    bool lostPending_ = false;
    bool lost_ = false;
    int failCreations_ = 0;
    std::string failReason_;
    std::string lastError_;
    int stateWrites_ = 0;
    int drawCalls_ = 0;
    int presents_ = 0;
    int framesShown_ = 0;
    const IClock* clock_ = &SystemClock();
    bool pacing_ = true;
    bool opaqueFastPath_ = true;
    bool compactTextures_ = true;
    bool changedRegions_ = ChangedRegionsByDefault();
    bool windowDisturbed_ = false;
    uint64_t uploads_ = 0;
    long long lastChangedArea_ = -1;
    std::function<void()> frameShown_;
};

}  // namespace platform
