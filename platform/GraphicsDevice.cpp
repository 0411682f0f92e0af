#include "platform/GraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/ChangedCells.h"
#include "platform/FrameRecorder.h"
#include "platform/PictureCodec.h"
#include "platform/PresentPacer.h"
#include "platform/WindowRenderer.h"

namespace platform {

namespace {

// Our pixel centres sit on integer coordinates; SDL's sit on half-integers.
// The software renderer snaps rectangles down to whole pixels, so a half is
// exact there. Elsewhere the shift is a 64th of a pixel short of a half, so
// that no quad edge falls exactly on a pixel centre: the OpenGL renderer's
// flipped Y axis would otherwise take in the row below a picture.
constexpr float kSoftwarePixelCentreShift = 0.5f;
constexpr float kPixelCentreShift = 0.5f - 1.0f / 64;
constexpr int kUnlimitedTextureSize = 16384;

int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

SDL_BlendFactor SdlFactor(uint32_t factor) {
    switch (factor) {
    case kBlendZero: return SDL_BLENDFACTOR_ZERO;
    case kBlendOne: return SDL_BLENDFACTOR_ONE;
    case kBlendSrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case kBlendInvSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case kBlendInvSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case kBlendInvDestAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return SDL_BLENDFACTOR_DST_COLOR;
    case kBlendInvDestColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default: return SDL_BLENDFACTOR_ONE;
    }
}

// SDL's own modes for the factor pairs they match exactly (on the colour channels).
bool BuiltInMode(uint32_t src, uint32_t dst, SDL_BlendMode& mode) {
    if (src == kBlendSrcAlpha && dst == kBlendInvSrcAlpha) mode = SDL_BLENDMODE_BLEND;
    else if (src == kBlendSrcAlpha && dst == kBlendOne) mode = SDL_BLENDMODE_ADD;
    else if (src == kBlendZero && dst == kBlendSrcColor) mode = SDL_BLENDMODE_MOD;
    else if (src == kBlendDestColor && dst == kBlendInvSrcAlpha) mode = SDL_BLENDMODE_MUL;
    else return false;
    return true;
}

// Where a renderer refuses a custom pair (the software renderer refuses them
// all), the nearest of SDL's modes: anything that keeps the destination whole
// adds (one/one, colour/one -> ADD); a zero source only scales the destination
// (zero with colour or alpha -> MOD); destination-colour sources multiply
// (MUL); everything else is an ordinary alpha blend (BLEND).
SDL_BlendMode NearestBuiltInMode(uint32_t src, uint32_t dst) {
    if (dst == kBlendOne) return SDL_BLENDMODE_ADD;
    if (src == kBlendZero) return SDL_BLENDMODE_MOD;
    if (src == kBlendDestColor) return SDL_BLENDMODE_MUL;
    return SDL_BLENDMODE_BLEND;
}

// The coordinate on a texture of `stored` texels that reaches the same texel
// as `u` does on one of `logical` texels. The software renderer truncates
// u × size to a whole texel, so the result never falls short of u × logical.
float StoredCoordinate(float u, int logical, int stored) {
    if (logical == stored) return u;
    const float texel = u * static_cast<float>(logical);
    float v = texel / static_cast<float>(stored);
    for (int i = 0; i < 4 && v * static_cast<float>(stored) < texel; ++i) v = std::nextafter(v, 2.0f);
    return v;
}

SDL_Color SdlColor(uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
}

// The refresh rate the window's display reports; 0 when it reports none.
int DisplayRefreshRate(SDL_Window* window) {
    if (window == nullptr) return 0;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

}  // namespace

struct GraphicsDevice::Native {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // the back buffer of a device without a window
    SDL_Renderer* renderer = nullptr;
    std::map<uint32_t, bool> customModeSupported;
    GraphicsDevice* owner = nullptr;
    float pixelCentreShift = kPixelCentreShift;
    FrameRecorder recorder;
    PresentPacer pacer;
    std::vector<SDL_Vertex> scratch;
    bool softwareRenderer = false;
    ChangedCells changes;
    std::vector<SDL_Rect> changedAreas;
    std::vector<SDL_Rect> drawBounds;
    // The back buffer while the window shows it scaled: the frame is drawn
    // here at its own size and then scaled whole, once.
    SDL_Texture* frame = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    bool frameHoldsBackBuffer = false;  // the last draws went into `frame`
    bool barsDrawn = false;  // the window's pixels beside the scaled frame are black

    ~Native() {
        if (window != nullptr) SDL_DelEventWatch(&Native::WatchResets, owner);
        DropFrame();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    // A window whose output is not the back buffer's size shows it scaled.
    bool ShowsScaled(int backBufferWidth, int backBufferHeight) const {
        if (window == nullptr) return false;
        int width = 0, height = 0;
        return SDL_GetRendererOutputSize(renderer, &width, &height) == 0 &&
               (width != backBufferWidth || height != backBufferHeight);
    }

    // The texture the frame is drawn into while the window shows it scaled
    // (made when first needed); null when the window shows it 1:1, or when no
    // texture can be had (the draws are then scaled one by one).
    SDL_Texture* ScaledFrame(int backBufferWidth, int backBufferHeight) {
        if (!ShowsScaled(backBufferWidth, backBufferHeight)) return nullptr;
        // Drawn at its own size, the frame's tiles meet exactly; scaled one by
        // one, their edges would fall between pixels and leave seams.
        if (frame != nullptr && (frameWidth != backBufferWidth || frameHeight != backBufferHeight)) DropFrame();
        if (frame == nullptr) {
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, backBufferWidth,
                                      backBufferHeight);
            frameWidth = backBufferWidth;
            frameHeight = backBufferHeight;
            if (frame != nullptr) SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        }
        return frame;
    }

    void DropFrame() {
        if (frame == nullptr) return;
        if (SDL_GetRenderTarget(renderer) == frame) SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(frame);
        frame = nullptr;
        frameHoldsBackBuffer = false;
        barsDrawn = false;
    }

    // The window system's "device reset" events stand for a lost device.
    static int SDLCALL WatchResets(void* userdata, SDL_Event* event) {
        if (event->type == SDL_RENDER_DEVICE_RESET || event->type == SDL_RENDER_TARGETS_RESET) {
            static_cast<GraphicsDevice*>(userdata)->lostPending_ = true;
        }
        // The window's pixels may be gone or the window's surface made anew.
        if (event->type == SDL_WINDOWEVENT && event->window.event != SDL_WINDOWEVENT_MOVED &&
            event->window.event != SDL_WINDOWEVENT_ENTER && event->window.event != SDL_WINDOWEVENT_LEAVE &&
            event->window.event != SDL_WINDOWEVENT_FOCUS_GAINED && event->window.event != SDL_WINDOWEVENT_FOCUS_LOST) {
            static_cast<GraphicsDevice*>(userdata)->windowDisturbed_ = true;
        }
        return 1;
    }
};

// ---------------------------------------------------------------------------
// DeviceTexture

DeviceTexture::~DeviceTexture() {
    // Draws kept for the frame may still use the texture: they reach the back buffer first.
    if (device_ != nullptr && native_ != nullptr) device_->RasterisePendingDraws();
    if (native_ != nullptr) SDL_DestroyTexture(static_cast<SDL_Texture*>(native_));
    if (device_ != nullptr) device_->Forget(this);
}

// ---------------------------------------------------------------------------
// GraphicsDevice

GraphicsDevice::GraphicsDevice() = default;

GraphicsDevice::~GraphicsDevice() {
    ReleaseDevice();
    for (DeviceTexture* t : textures_) t->device_ = nullptr;
}

bool GraphicsDevice::HasDevice() const { return native_ != nullptr; }

DeviceResult GraphicsDevice::Failed(DeviceResult result, std::string reason) {
    lastError_ = std::move(reason);
    return result;
}

std::string GraphicsDevice::SdlReason() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "the video system gave no reason";
}

DeviceResult GraphicsDevice::CreateDevice(DeviceType type, const PresentParameters& parameters) {
    ReleaseDevice();
    if (failCreations_ > 0) {
        --failCreations_;
        return Failed(kDeviceFailed, failReason_);
    }
    if (parameters.BackBufferWidth < 1 || parameters.BackBufferHeight < 1) {
        return Failed(kDeviceFailed, "a back buffer of " + std::to_string(parameters.BackBufferWidth) + "x" +
                                         std::to_string(parameters.BackBufferHeight) + " pixels cannot be drawn");
    }
    auto native = std::make_unique<Native>();
    native->owner = this;
    if (parameters.Window != nullptr) {
        const WindowRenderer kind = type == DeviceType::Hardware
                                        ? ChooseHardwareRenderer(RendererOverride(), DisplayOpenGlRenderer)
                                        : WindowRenderer::Software;
        if (kind == WindowRenderer::None) return Failed(kDeviceFailed, "the display offers no OpenGL");
        native->window = static_cast<SDL_Window*>(parameters.Window);
        const bool openGl = kind == WindowRenderer::OpenGl;
        // The software renderer draws into the window's own pixels, shown
        // through shared memory, never through an OpenGL texture.
        if (!openGl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 flags = openGl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
        if (parameters.WaitForRetrace && !parameters.Windowed) flags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_ClearError();
        native->renderer = SDL_CreateRenderer(native->window, -1, flags);
        if (native->renderer == nullptr) {
            native->window = nullptr;
            return Failed(kDeviceFailed, SdlReason());
        }
        SDL_AddEventWatch(&Native::WatchResets, this);
    } else {
        SDL_ClearError();
        native->surface = SDL_CreateRGBSurfaceWithFormat(0, parameters.BackBufferWidth, parameters.BackBufferHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
        if (native->surface == nullptr) return Failed(kDeviceOutOfMemory, SdlReason());
        native->renderer = SDL_CreateSoftwareRenderer(native->surface);
        if (native->renderer == nullptr) return Failed(kDeviceFailed, SdlReason());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(native->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        native->pixelCentreShift = kSoftwarePixelCentreShift;
        native->softwareRenderer = true;
    }
    native->pacer.SetRefreshRate(DisplayRefreshRate(native->window));
    native_ = std::move(native);
    type_ = type;
    parameters_ = parameters;
    lost_ = lostPending_ = false;
    lastError_.clear();
    ApplyPresentation(parameters);
    UploadAllTextures();
    return kDeviceOk;
}

bool GraphicsDevice::ReadCapabilities() const { return HasDevice(); }

void GraphicsDevice::ReleaseDevice() {
    if (!native_) return;
    DropNativeTextures();
    texture_ = nullptr;
    vertexBuffer_.clear();
    streamBound_ = false;
    inScene_ = false;
    native_.reset();
}

CooperativeLevel GraphicsDevice::TestCooperativeLevel() {
    if (lostPending_) {
        lostPending_ = false;
        lost_ = true;
        return CooperativeLevel::Lost;
    }
    return lost_ ? CooperativeLevel::NotReset : CooperativeLevel::Usable;
}

bool GraphicsDevice::ApplyPresentation(const PresentParameters& parameters) {
    if (native_->window == nullptr) return true;
    // Full screen is the desktop's mode: the back buffer is scaled and letter-boxed,
    // and SDL maps pointer events back to back-buffer pixels.
    SDL_RenderSetLogicalSize(native_->renderer, parameters.BackBufferWidth, parameters.BackBufferHeight);
    SDL_RenderSetVSync(native_->renderer, parameters.WaitForRetrace && !parameters.Windowed ? 1 : 0);
    return true;
}

DeviceResult GraphicsDevice::Reset(const PresentParameters& requested) {
    if (!native_) return kDeviceFailed;
    PresentParameters parameters = requested;
    parameters.Window = parameters_.Window;
    const bool resize = native_->window == nullptr && (parameters.BackBufferWidth != parameters_.BackBufferWidth ||
                                                       parameters.BackBufferHeight != parameters_.BackBufferHeight);
    if (resize) return CreateDevice(type_, parameters);
    native_->changes.Invalidate();
    if (lost_) {
        // The renderer's textures went with the device: upload the kept pixels again.
        DropNativeTextures();
        UploadAllTextures();
        lost_ = false;
    }
    // A reset returns every state to its default and unbinds texture and stream.
    renderStates_.fill(0);
    stageStates_.fill(0);
    texture_ = nullptr;
    vertexBuffer_.clear();
    streamBound_ = false;
    parameters_ = parameters;
    ApplyPresentation(parameters);
    return kDeviceOk;
}

BackBufferFormat GraphicsDevice::DesktopFormat() const {
    SDL_DisplayMode mode;
    if (native_ && native_->window != nullptr && SDL_GetDesktopDisplayMode(0, &mode) == 0 &&
        SDL_BITSPERPIXEL(mode.format) == 16) {
        return BackBufferFormat::R5G6B5;
    }
    return BackBufferFormat::X8R8G8B8;
}

DeviceResult GraphicsDevice::BeginScene() {
    if (!native_) return kDeviceFailed;
    if (lost_ || lostPending_) return kDeviceLost;
    inScene_ = true;
    return kDeviceOk;
}

DeviceResult GraphicsDevice::EndScene() {
    if (!inScene_) return kDeviceFailed;
    inScene_ = false;
    return kDeviceOk;
}

DeviceResult GraphicsDevice::Present() {
    if (!native_) return kDeviceFailed;
    if (lost_) return kDeviceLost;
    ++presents_;
    if (pacing_ && !native_->pacer.FrameDue(clock_->Now() * (1'000'000'000 / clock_->Frequency()))) {
        return kDeviceOk;
    }
    ShowFrame();
    ++framesShown_;
    return kDeviceOk;
}

bool GraphicsDevice::ShowsChangedRegions() const {
    if (!changedRegions_ || !native_->softwareRenderer) return false;
    // Scaled to the window, a back-buffer pixel is no longer one window pixel.
    int width = 0, height = 0;
    return SDL_GetRendererOutputSize(native_->renderer, &width, &height) == 0 && width == parameters_.BackBufferWidth &&
           height == parameters_.BackBufferHeight;
}

void GraphicsDevice::PresentScaledFrame(bool windowDisturbed) {
    Native& n = *native_;
    // The bars. The software renderer draws into the window's own pixels,
    // which keep them until the window is resized or uncovered; elsewhere
    // every frame starts from nothing.
    if (windowDisturbed || !n.softwareRenderer || !n.barsDrawn) {
        SDL_SetRenderDrawColor(n.renderer, 0, 0, 0, 255);
        SDL_RenderClear(n.renderer);
        n.barsDrawn = n.softwareRenderer;
    }
    // A whole-number scale keeps the pixels sharp. A shrunk frame is smoothed,
    // so that thin strokes and small text keep every row instead of losing
    // some; a fraction above 1 is smoothed too where the GPU does it, while
    // the software renderer repeats pixels (a smoothed copy costs it three
    // times as much, a sixth of a core at 60 frames a second).
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(n.renderer, &scaleX, &scaleY);
    const bool whole = scaleX == std::floor(scaleX) && scaleY == std::floor(scaleY);
    const bool shrunk = scaleX < 1 || scaleY < 1;
    const bool smooth = !whole && (shrunk || !n.softwareRenderer);
    SDL_SetTextureScaleMode(n.frame, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(n.renderer, n.frame, nullptr, nullptr);
    SDL_RenderPresent(n.renderer);
}

void GraphicsDevice::ShowFrame() {
    Native& n = *native_;
    const bool disturbed = windowDisturbed_;
    if (windowDisturbed_) {
        windowDisturbed_ = false;
        n.changes.Invalidate();
    }
    lastChangedArea_ = -1;
    if (!ShowsChangedRegions()) {
        n.changes.Invalidate();
        RasterisePendingDraws();
        if (frameShown_) frameShown_();
        if (n.frameHoldsBackBuffer) PresentScaledFrame(disturbed);
        else SDL_RenderPresent(n.renderer);
        return;
    }
    n.frameHoldsBackBuffer = false;
    const bool parts = n.changes.Compare(n.recorder, parameters_.BackBufferWidth, parameters_.BackBufferHeight,
                                         n.changedAreas, n.drawBounds);
    if (parts) {
        lastChangedArea_ = 0;
        for (const SDL_Rect& r : n.changedAreas) lastChangedArea_ += static_cast<long long>(r.w) * r.h;
        n.recorder.ReplayWithin(n.renderer, n.changedAreas, n.drawBounds);
    } else {
        n.recorder.Replay(n.renderer);
    }
    if (frameShown_) frameShown_();
    if (!parts) {
        SDL_RenderPresent(n.renderer);
    } else if (!n.changedAreas.empty()) {
        SDL_RenderFlush(n.renderer);
        if (n.window != nullptr) {
            SDL_UpdateWindowSurfaceRects(n.window, n.changedAreas.data(), static_cast<int>(n.changedAreas.size()));
        }
    }
}

void GraphicsDevice::RasterisePendingDraws() const {
    if (!native_ || native_->recorder.Empty()) return;
    // Drawn outside a shown frame: the cells no longer say what the back buffer holds.
    Native& n = *native_;
    n.changes.Invalidate();
    SDL_Texture* frame = n.ScaledFrame(parameters_.BackBufferWidth, parameters_.BackBufferHeight);
    // The window's own state (its scale, the pointer's mapping) belongs to the
    // window: the frame's texture is the target only while drawing into it.
    if (frame != nullptr) SDL_SetRenderTarget(n.renderer, frame);
    n.recorder.Replay(n.renderer);
    if (frame != nullptr) SDL_SetRenderTarget(n.renderer, nullptr);
    n.frameHoldsBackBuffer = frame != nullptr;
}

bool GraphicsDevice::ChangedRegionsByDefault() {
    const char* value = std::getenv("TIDEWICK_CHANGED_REGIONS");
    return value == nullptr || std::string(value) != "0";
}

void GraphicsDevice::SetChangedRegions(bool on) {
    changedRegions_ = on;
    if (native_) native_->changes.Invalidate();
}

void GraphicsDevice::SetFrameClock(const IClock* clock) { clock_ = clock != nullptr ? clock : &SystemClock(); }

void GraphicsDevice::SetPresentPacing(bool on) {
    pacing_ = on;
    if (native_) native_->pacer.Restart();
}

int GraphicsDevice::RefreshRate() const { return native_ ? native_->pacer.RefreshRate() : 0; }

void GraphicsDevice::Clear(uint32_t argb, bool) {
    // There is no depth buffer: every quad lies at depth 0 and passes the test anyway.
    if (!native_ || lost_) return;
    native_->recorder.RecordClear(SdlColor(argb));
}

uint32_t GraphicsDevice::GetRenderState(RenderState state) const { return renderStates_[static_cast<size_t>(state)]; }

void GraphicsDevice::SetRenderState(RenderState state, uint32_t value) {
    renderStates_[static_cast<size_t>(state)] = value;
    ++stateWrites_;
}

uint32_t GraphicsDevice::GetTextureStageState(TextureStageState state) const {
    return stageStates_[static_cast<size_t>(state)];
}

void GraphicsDevice::SetTextureStageState(TextureStageState state, uint32_t value) {
    stageStates_[static_cast<size_t>(state)] = value;
    ++stateWrites_;
}

void GraphicsDevice::SetTexture(DeviceTexture* texture) { texture_ = texture; }

DeviceResult GraphicsDevice::CreateVertexBuffer(size_t bytes) {
    if (!native_) return kDeviceFailed;
    vertexBuffer_.assign(bytes / sizeof(ScreenVertex), ScreenVertex{});
    return vertexBuffer_.empty() ? kDeviceFailed : kDeviceOk;
}

void GraphicsDevice::ReleaseVertexBuffer() {
    vertexBuffer_.clear();
    vertexBuffer_.shrink_to_fit();
    streamBound_ = false;
}

ScreenVertex* GraphicsDevice::LockVertexBuffer(size_t count) {
    if (count > vertexBuffer_.size()) return nullptr;
    return vertexBuffer_.data();
}

DeviceResult GraphicsDevice::DrawTriangleFan(int startVertex, int primitiveCount) {
    if (!native_ || !streamBound_) return kDeviceFailed;
    if (lost_) return kDeviceLost;
    if (!inScene_) return kDeviceFailed;
    const size_t count = static_cast<size_t>(primitiveCount) + 2;
    if (startVertex < 0 || primitiveCount < 1 || startVertex + count > vertexBuffer_.size()) return kDeviceFailed;

    if (texture_ != nullptr && ReachesPastStoredTexels(*texture_, static_cast<size_t>(startVertex), count)) {
        StoreWhole(*texture_);
    }
    std::vector<SDL_Vertex>& vertices = native_->scratch;
    vertices.resize(count);
    lastDrawn_.assign(vertexBuffer_.begin() + startVertex, vertexBuffer_.begin() + startVertex + count);
    bool opaqueColours = true;
    for (size_t i = 0; i < count; ++i) {
        ScreenVertex& v = lastDrawn_[i];
        v.X += native_->pixelCentreShift;
        v.Y += native_->pixelCentreShift;
        vertices[i] = SDL_Vertex{SDL_FPoint{v.X, v.Y}, SdlColor(v.Color), SDL_FPoint{v.U, v.V}};
        if (texture_ != nullptr) {
            vertices[i].tex_coord.x = StoredCoordinate(v.U, texture_->width_, texture_->storedWidth_);
            vertices[i].tex_coord.y = StoredCoordinate(v.V, texture_->height_, texture_->storedHeight_);
        }
        opaqueColours = opaqueColours && (v.Color >> 24) == 0xFF;
    }

    SDL_Texture* sdlTexture = texture_ != nullptr ? static_cast<SDL_Texture*>(texture_->native_) : nullptr;
    if (texture_ != nullptr && sdlTexture == nullptr) return kDeviceFailed;

    const uint32_t src = GetRenderState(RenderState::SrcBlend);
    const uint32_t dst = GetRenderState(RenderState::DestBlend);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (GetRenderState(RenderState::AlphaBlendEnable) != 0 && !BuiltInMode(src, dst, mode)) {
        mode = SDL_ComposeCustomBlendMode(SdlFactor(src), SdlFactor(dst), SDL_BLENDOPERATION_ADD, SdlFactor(src),
                                          SdlFactor(dst), SDL_BLENDOPERATION_ADD);
        bool& supported = native_->customModeSupported.try_emplace(static_cast<uint32_t>(mode), true).first->second;
        if (supported) {
            const int set = sdlTexture != nullptr ? SDL_SetTextureBlendMode(sdlTexture, mode)
                                                  : SDL_SetRenderDrawBlendMode(native_->renderer, mode);
            supported = set == 0;
        }
        if (!supported) mode = NearestBuiltInMode(src, dst);
    }
    const SDL_ScaleMode scale = GetTextureStageState(TextureStageState::MagFilter) == kFilterLinear
                                    ? SDL_ScaleModeLinear
                                    : SDL_ScaleModeNearest;
    // An opaque picture blended at full alpha replaces what is under it: copying
    // gives the same pixels and takes the renderer's fast path. Linear filtering
    // would mix in the transparent texels around the picture, so only nearest.
    if (opaqueFastPath_ && mode == SDL_BLENDMODE_BLEND && texture_ != nullptr && texture_->opaque_ && opaqueColours &&
        scale == SDL_ScaleModeNearest) {
        mode = SDL_BLENDMODE_NONE;
    }
    const uint64_t version = texture_ != nullptr ? texture_->version_ : 0;
    native_->recorder.RecordFan(sdlTexture, version, mode, scale, vertices.data(), static_cast<int>(count));
    ++drawCalls_;
    return kDeviceOk;
}

std::unique_ptr<DeviceTexture> GraphicsDevice::CreateTexture(const uint32_t* argb, int width, int height,
                                                             TextureSource source) {
    if (!native_ || argb == nullptr || width < 1 || height < 1) return nullptr;
    const int textureWidth = NextPowerOfTwo(width);
    const int textureHeight = NextPowerOfTwo(height);
    if (textureWidth > MaxTextureSize() || textureHeight > MaxTextureSize()) return nullptr;
    std::unique_ptr<DeviceTexture> texture(new DeviceTexture());
    texture->width_ = textureWidth;
    texture->height_ = textureHeight;
    texture->pictureWidth_ = width;
    texture->pictureHeight_ = height;
    const size_t count = static_cast<size_t>(width) * height;
    texture->opaque_ = std::all_of(argb, argb + count, [](uint32_t p) { return (p >> 24) == 0xFF; });
    if (!Upload(*texture, argb)) return nullptr;
    if (source) texture->source_ = std::move(source);
    else texture->pixels_.assign(argb, argb + count);
    texture->device_ = this;
    textures_.push_back(texture.get());
    return texture;
}

int GraphicsDevice::MaxTextureSize() const {
    SDL_RendererInfo info;
    if (!native_ || SDL_GetRendererInfo(native_->renderer, &info) != 0) return 0;
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    return limit > 0 ? limit : kUnlimitedTextureSize;
}

bool GraphicsDevice::Upload(DeviceTexture& texture, const uint32_t* argb) {
    // The texels right and below the picture are transparent black: a compact
    // texture keeps one column and one row of them, which is all that nearest
    // and linear sampling of the picture can reach.
    const int w = texture.pictureWidth_, h = texture.pictureHeight_;
    const bool compact = compactTextures_ && !texture.whole_;
    texture.storedWidth_ = compact ? std::min(texture.width_, w + 1) : texture.width_;
    texture.storedHeight_ = compact ? std::min(texture.height_, h + 1) : texture.height_;
    SDL_Texture* t = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       texture.storedWidth_, texture.storedHeight_);
    if (t == nullptr) return false;
    const SDL_Rect picture{0, 0, w, h};
    bool ok = SDL_UpdateTexture(t, &picture, argb, w * 4) == 0;
    const SDL_Rect right{w, 0, texture.storedWidth_ - w, texture.storedHeight_};
    const SDL_Rect below{0, h, w, texture.storedHeight_ - h};
    const size_t clearTexels = std::max(static_cast<size_t>(right.w) * right.h, static_cast<size_t>(below.w) * below.h);
    const std::vector<uint32_t> clear(clearTexels, 0);
    if (ok && right.w > 0) ok = SDL_UpdateTexture(t, &right, clear.data(), right.w * 4) == 0;
    if (ok && below.h > 0) ok = SDL_UpdateTexture(t, &below, clear.data(), below.w * 4) == 0;
    if (!ok) {
        SDL_DestroyTexture(t);
        return false;
    }
    texture.native_ = t;
    texture.version_ = ++uploads_;
    return true;
}

bool GraphicsDevice::ReachesPastStoredTexels(const DeviceTexture& texture, size_t firstVertex, size_t count) const {
    if (texture.storedWidth_ == texture.width_ && texture.storedHeight_ == texture.height_) return false;
    for (size_t i = firstVertex; i < firstVertex + count; ++i) {
        const ScreenVertex& v = vertexBuffer_[i];
        if (v.U * static_cast<float>(texture.width_) > static_cast<float>(texture.storedWidth_) ||
            v.V * static_cast<float>(texture.height_) > static_cast<float>(texture.storedHeight_)) {
            return true;
        }
    }
    return false;
}

void GraphicsDevice::StoreWhole(DeviceTexture& texture) {
    // Past the stored texels the power-of-two texture is transparent black, and
    // renderers differ in what they read there: this texture keeps them all.
    RasterisePendingDraws();
    if (texture.native_ != nullptr) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.native_));
    texture.native_ = nullptr;
    texture.whole_ = true;
    Reupload(texture);
}

void GraphicsDevice::SetCompactTextures(bool on) {
    if (compactTextures_ == on) return;
    compactTextures_ = on;
    if (!native_) return;
    DropNativeTextures();
    UploadAllTextures();
}

bool GraphicsDevice::Reupload(DeviceTexture& texture) {
    if (!texture.source_) return Upload(texture, texture.pixels_.data());
    std::vector<uint32_t> argb;
    if (!texture.source_(argb) || argb.size() != static_cast<size_t>(texture.pictureWidth_) * texture.pictureHeight_) {
        return false;
    }
    return Upload(texture, argb.data());
}

void GraphicsDevice::DropNativeTextures() {
    // The back buffer's contents go with the textures.
    native_->recorder.Forget();
    native_->changes.Invalidate();
    native_->DropFrame();
    for (DeviceTexture* t : textures_) {
        if (t->native_ != nullptr) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->native_));
        t->native_ = nullptr;
    }
}

void GraphicsDevice::UploadAllTextures() {
    for (DeviceTexture* t : textures_) {
        if (t->native_ == nullptr) Reupload(*t);
    }
}

void GraphicsDevice::Forget(DeviceTexture* texture) {
    if (texture_ == texture) texture_ = nullptr;
    std::erase(textures_, texture);
}

void GraphicsDevice::WindowToBackBuffer(int windowX, int windowY, int& x, int& y) const {
    x = windowX;
    y = windowY;
    if (!native_ || native_->window == nullptr) return;
    float logicalX = 0, logicalY = 0;
    SDL_RenderWindowToLogical(native_->renderer, windowX, windowY, &logicalX, &logicalY);
    x = static_cast<int>(std::floor(logicalX));
    y = static_cast<int>(std::floor(logicalY));
}

void GraphicsDevice::BackBufferToWindow(int x, int y, int& windowX, int& windowY) const {
    windowX = x;
    windowY = y;
    if (!native_ || native_->window == nullptr) return;
    int wx = 0, wy = 0;
    // The pixel's centre, so that mapping back gives the same pixel.
    SDL_RenderLogicalToWindow(native_->renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &wx, &wy);
    windowX = wx;
    windowY = wy;
}

bool GraphicsDevice::ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) const {
    if (!native_) return false;
    RasterisePendingDraws();
    SDL_Renderer* r = native_->renderer;
    if (native_->frameHoldsBackBuffer && native_->frame != nullptr) {
        // Shown scaled: the back buffer is the frame's own texture.
        width = native_->frameWidth;
        height = native_->frameHeight;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        SDL_SetRenderTarget(r, native_->frame);
        const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
        SDL_SetRenderTarget(r, nullptr);
        return ok;
    }
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
    // Read the whole output, not just the letter-boxed viewport.
    if (logicalW != 0) SDL_RenderSetLogicalSize(r, 0, 0);
    bool ok = SDL_GetRendererOutputSize(r, &width, &height) == 0 && width > 0 && height > 0;
    if (ok) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    }
    if (logicalW != 0) SDL_RenderSetLogicalSize(r, logicalW, logicalH);
    return ok;
}

bool GraphicsDevice::SaveClientAreaBmp(const std::string& fileName) const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!ReadBackBuffer(pixels, width, height)) return false;
    std::ofstream out(fileName, std::ios::binary);
    out << EncodeBmp(pixels.data(), width, height);
    return static_cast<bool>(out);
}

}  // namespace platform
