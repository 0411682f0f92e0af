/*
 * Runs the game's platform side on SDL, or with no video at all when headless, behind one message
 * loop. Window-system events become InputEvents. QueueInput turns those into queued
 * PlatformMessages carrying virtual-key codes, characters and packed points, while close, focus
 * and resize events act at once. Dispatch passes each message to the observers, the hook and the
 * On* handlers. RunOnce drains the queue, fires due timers and runs the idle handler, then sleeps
 * until the next timer, event or idle hint. The windowed size, a pending resize, the full-screen
 * flag and the maximised state are kept so that leaving full screen brings back the player's own
 * window.
 */
#include "platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/BackBufferFit.h"
#include "platform/Cp1251.h"
#include "platform/VideoStart.h"
#include "platform/VirtualKeys.h"

namespace platform {
namespace {

// This is the window id that messages carry in a headless run.
constexpr uint32_t kHeadlessWindowId = 1;
// Longest wait when nothing at all is scheduled, so a stuck loop still notices Terminate.
constexpr int64_t kMaxIdleWaitNs = 100'000'000;

SDL_Window* AsSdlWindow(void* window) { return static_cast<SDL_Window*>(window); }

PlatformMessage Message(MessageKind kind, uint32_t window, uint32_t wParam, uint32_t lParam = 0) {
    return PlatformMessage{kind, window, wParam, lParam};
}

}  // namespace

// The clock starts as the system clock. A headless run never starts video.
Application::Application(bool headless) : headless_(headless), clock_(&SystemClock()) {
    if (headless_) return;
    StartVideo();
}

Application::~Application() {
    if (nativeWindow_ != nullptr) SDL_DestroyWindow(AsSdlWindow(nativeWindow_));
    // Only a windowed run started video, so only it shuts these subsystems down.
    if (!headless_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void Application::CreateMainWindow(const WindowSettings& settings) {
    // The back buffer and the remembered windowed size both start at the requested client size.
    backBufferWidth_ = windowedWidth_ = settings.clientWidth;
    backBufferHeight_ = windowedHeight_ = settings.clientHeight;
    if (headless_) {
        windowId_ = kHeadlessWindowId;
        headlessWidth_ = settings.clientWidth;
        headlessHeight_ = settings.clientHeight;
        return;
    }
    const std::string caption = Cp1251ToUtf8(settings.caption);
    SDL_Window* window =
        SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.clientWidth,
                         settings.clientHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
    }
    // The window can shrink to a quarter of the requested size, for example 200 × 150 for 800 ×
    // 600.
    SDL_SetWindowMinimumSize(window, settings.clientWidth / 4, settings.clientHeight / 4);
    nativeWindow_ = window;
    windowId_ = SDL_GetWindowID(window);
    // Text input is switched on so typed characters arrive as SDL_TEXTINPUT and become Char
    // messages.
    SDL_StartTextInput();
}

void Application::RestoreWindowSize(int width, int height, bool maximized) {
    if (width <= 0 || height <= 0) return;
    if (nativeWindow_ == nullptr) {
        // Headless, a restored size is handled as a plain resize.
        WindowResized(width, height);
        return;
    }
    SDL_Window* window = AsSdlWindow(nativeWindow_);
    SDL_Rect usable;
    // A failed display lookup (-1) falls back to display 0, and unreadable bounds leave the size
    // unclamped. A 2560 × 1440 request on a 1920 × 1040 usable area becomes 1920 × 1040.
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) == 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    windowedWidth_ = width;
    windowedHeight_ = height;
    // Any pending resize is dropped so that TakeSettledSize cannot overwrite the restored size.
    resizedWidth_ = resizedHeight_ = 0;
    if (fullScreen_) {
        // Kept for the moment the window comes back.
        restoreMaximized_ = maximized;
        return;
    }
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (maximized) SDL_MaximizeWindow(window);
    ApplyBackBufferScale(nativeWindow_, wholeNumberScale_);
}

void Application::SetWholeNumberScale(bool wholeNumbersOnly) {
    wholeNumberScale_ = wholeNumbersOnly;
    ApplyBackBufferScale(nativeWindow_, wholeNumberScale_);
}

bool Application::Maximized() const {
    return nativeWindow_ != nullptr && (SDL_GetWindowFlags(AsSdlWindow(nativeWindow_)) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Application::WindowResized(int width, int height) {
    // Headless, the reported size is the client size that pointer mapping uses. It also becomes
    // the windowed size unless the game is in full screen.
    if (nativeWindow_ == nullptr) {
        headlessWidth_ = width;
        headlessHeight_ = height;
    }
    if (nativeWindow_ == nullptr) {
        if (!fullScreen_) {
            windowedWidth_ = width;
            windowedHeight_ = height;
        }
    } else if (ShowsPlainWindow() && !CoversDisplay(width, height)) {
        // Only a plain window's own resize is kept, and only as pending until TakeSettledSize
        // adopts it. Sizes reported while maximised, in full screen or covering the display clear
        // it.
        resizedWidth_ = width;
        resizedHeight_ = height;
    } else {
        resizedWidth_ = resizedHeight_ = 0;
    }
    ApplyBackBufferScale(nativeWindow_, wholeNumberScale_);
}

bool Application::ShowsPlainWindow() const { return !fullScreen_ && !Maximized() && !ShowsFullScreen(); }

void Application::TakeSettledSize() const {
    if (resizedWidth_ <= 0 || resizedHeight_ <= 0) return;
    // The pending size becomes the windowed size only if the window is still plain, and it is used
    // up either way.
    if (ShowsPlainWindow()) {
        windowedWidth_ = resizedWidth_;
        windowedHeight_ = resizedHeight_;
    }
    resizedWidth_ = resizedHeight_ = 0;
}

bool Application::CoversDisplay(int width, int height) const {
    // Leaving full screen, the window system may report the full-screen size
    // once more before the window is maximised or given its size back: that
    // size was never the player's window.
    if (nativeWindow_ == nullptr) return false;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(AsSdlWindow(nativeWindow_))), &bounds) != 0)
        return false;
    // On a 1920 × 1080 display, a 1920 × 1080 report counts as covering it and is not kept; 1280 ×
    // 720 is kept.
    return width >= bounds.w && height >= bounds.h;
}

bool Application::ShowsFullScreen() const {
    // The window system may report the full-screen size after the game has left it.
    return nativeWindow_ != nullptr && (SDL_GetWindowFlags(AsSdlWindow(nativeWindow_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Application::MapToBackBuffer(InputEvent& input) const {
    // A real window's renderer has mapped its events already.
    if (nativeWindow_ != nullptr || backBufferWidth_ <= 0) return;
    const BackBufferFit fit =
        FitBackBuffer(headlessWidth_, headlessHeight_, backBufferWidth_, backBufferHeight_, wholeNumberScale_);
    input.x = fit.ToBackBufferX(input.x);
    input.y = fit.ToBackBufferY(input.y);
}

void Application::SetCaption(const std::string& caption) {
    if (nativeWindow_ != nullptr) SDL_SetWindowTitle(AsSdlWindow(nativeWindow_), Cp1251ToUtf8(caption).c_str());
}

int Application::ClientWidth() const {
    if (nativeWindow_ == nullptr) return headlessWidth_;
    int w = 0, h = 0;
    SDL_GetWindowSize(AsSdlWindow(nativeWindow_), &w, &h);
    return w;
}

int Application::ClientHeight() const {
    if (nativeWindow_ == nullptr) return headlessHeight_;
    int w = 0, h = 0;
    SDL_GetWindowSize(AsSdlWindow(nativeWindow_), &w, &h);
    return h;
}

int Application::WindowLeft() const {
    if (nativeWindow_ == nullptr) return 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(AsSdlWindow(nativeWindow_), &x, &y);
    return x;
}

int Application::WindowTop() const {
    if (nativeWindow_ == nullptr) return 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(AsSdlWindow(nativeWindow_), &x, &y);
    return y;
}

void Application::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    // The pending size is settled while the flag still says how the window is shown. The maximised
    // state is read before full screen hides it.
    TakeSettledSize();
    if (fullScreen) restoreMaximized_ = Maximized();
    fullScreen_ = fullScreen;
    if (nativeWindow_ == nullptr) return;
    SDL_Window* window = AsSdlWindow(nativeWindow_);
    // Full screen takes the desktop's resolution rather than switching the display mode.
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        // The window system alone would bring back the size the window was
        // made with, or forget that it was maximised.
        if (restoreMaximized_) {
            SDL_MaximizeWindow(window);
        } else {
            SDL_RestoreWindow(window);
            SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
        }
    }
    ApplyBackBufferScale(nativeWindow_, wholeNumberScale_);
}

void Application::FocusWindow() {
    if (nativeWindow_ != nullptr) SDL_RaiseWindow(AsSdlWindow(nativeWindow_));
}

bool Application::WindowHasFocus() const {
    // Headless or scripted runs report the focus last set by focus events in QueueInput.
    if (nativeWindow_ == nullptr || scriptedInput_) return focused_;
    return (SDL_GetWindowFlags(AsSdlWindow(nativeWindow_)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Application::PointerOverWindow() const {
    // This needs a mouse event for the main window seen in PollWindowSystem, and SDL's mouse focus
    // on this window.
    return windowPointerKnown_ && nativeWindow_ != nullptr && SDL_GetMouseFocus() == AsSdlWindow(nativeWindow_);
}

// Over the window the pointer is where the window's last mouse event put it:
// the desktop's position can lag behind a pointer that jumped (a tablet, a
// remote desktop), since it is only read again after a relative move.
int Application::PointerX() const {
    // In this mode the position is the one Dispatch built from the last mouse message plus the
    // window's position.
    if (PointerFollowsMessages()) return pointerX_;
    if (PointerOverWindow()) return WindowLeft() + windowPointerX_;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return x;
}

int Application::PointerY() const {
    if (PointerFollowsMessages()) return pointerY_;
    if (PointerOverWindow()) return WindowTop() + windowPointerY_;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return y;
}

void Application::SetSystemPointerVisible(bool visible) {
    if (!headless_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Application::MovePointer(int clientX, int clientY) {
    if (PointerFollowsMessages() || nativeWindow_ == nullptr) {
        // The move is queued as a MouseMove with the client point as given. It skips the
        // back-buffer mapping that QueueInput applies and takes effect only when dispatched.
        queue_.push_back(Message(MessageKind::MouseMove, windowId_, 0, PackPoint(clientX, clientY)));
        return;
    }
    // The window system reports the move like any other.
    SDL_WarpMouseInWindow(AsSdlWindow(nativeWindow_), clientX, clientY);
}

int Application::StartTimer(uint32_t intervalMs, std::function<void()> callback) {
    // Intervals are kept in clock ticks, and 0 ms counts as 1 ms. With a clock of 1,000,000,000
    // ticks per second, 16 ms is 16,000,000 ticks, and the first call falls one interval from now.
    const int64_t interval = std::max<int64_t>(1, intervalMs) * clock_->Frequency() / 1000;
    const int id = nextTimerId_++;
    timers_.push_back(Timer{id, interval, clock_->Now() + interval, std::move(callback)});
    return id;
}

void Application::StopTimer(int id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Application::FireDueTimers() {
    const int64_t now = clock_->Now();
    // Copy the ids first: a callback may start or stop timers.
    std::vector<int> due;
    for (const Timer& t : timers_) {
        if (now >= t.next) due.push_back(t.id);
    }
    for (int id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        // The next time counts from now, not from the missed due time, so a timer that fell behind
        // fires once instead of catching up.
        it->next = now + it->interval;
        // The callback is copied before the call, so a callback that stops its own timer does not
        // destroy the function while it runs.
        auto callback = it->callback;
        callback();
    }
}

int64_t Application::NanosecondsToNextTimer() const {
    if (timers_.empty()) return kMaxIdleWaitNs;
    const int64_t now = clock_->Now();
    int64_t soonest = INT64_MAX;
    for (const Timer& t : timers_) soonest = std::min(soonest, t.next - now);
    // Overdue timers mean no wait. At 1000 ticks per second, 5 ticks left is 5,000,000 ns. Every
    // result is capped at 100 ms.
    const int64_t ns = soonest <= 0 ? 0 : soonest * 1'000'000'000 / clock_->Frequency();
    return std::min(ns, kMaxIdleWaitNs);
}

void Application::RequestClose() {
    // Without an OnCloseQuery handler a close request always terminates; with one, only when it
    // returns true.
    if (!OnCloseQuery || OnCloseQuery()) Terminate();
}

void Application::PostMessage(const PlatformMessage& message) { queue_.push_back(message); }

namespace {

// The input event of an SDL event and the window it came to; false for events that are not input.
bool ToInputEvent(const SDL_Event& e, InputEvent& input, uint32_t& window) {
    switch (e.type) {
    // A quit names no window, so the caller's default, the main window, stays.
    case SDL_QUIT: input.kind = InputKind::CloseRequest; return true;
    case SDL_WINDOWEVENT:
        window = e.window.windowID;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.kind = InputKind::CloseRequest;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.kind = InputKind::FocusLost;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.kind = InputKind::FocusGained;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            input.kind = InputKind::WindowResized;
            input.x = e.window.data1;
            input.y = e.window.data2;
        } else return false;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys with no virtual-key code are dropped here.
        if (VirtualKeyFromScancode(e.key.keysym.scancode) == VK_NONE) return false;
        input.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        input.scancode = e.key.keysym.scancode;
        window = e.key.windowID;
        return true;
    case SDL_TEXTINPUT:
        input.kind = InputKind::Text;
        input.text = e.text.text;
        window = e.text.windowID;
        return true;
    case SDL_MOUSEMOTION:
        input.kind = InputKind::MouseMove;
        input.x = e.motion.x;
        input.y = e.motion.y;
        window = e.motion.windowID;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.button = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT) input.button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) input.button = MouseButton::Middle;
        else return false;
        input.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        // SDL counts presses in a row, so the second, fourth and later even presses count as
        // double clicks.
        input.doubleClick = input.kind == InputKind::MouseDown && e.button.clicks % 2 == 0;
        input.x = e.button.x;
        input.y = e.button.y;
        window = e.button.windowID;
        return true;
    default: return false;
    }
}

MessageKind ButtonMessage(const InputEvent& input) {
    const bool down = input.kind == InputKind::MouseDown;
    switch (input.button) {
    case MouseButton::Left:
        // Only the left button has a double-click message; a right or middle double click arrives
        // as a plain press.
        return !down ? MessageKind::LeftButtonUp
                     : (input.doubleClick ? MessageKind::LeftButtonDoubleClick : MessageKind::LeftButtonDown);
    case MouseButton::Right: return down ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
    case MouseButton::Middle: break;
    }
    return down ? MessageKind::MiddleButtonDown : MessageKind::MiddleButtonUp;
}

}  // namespace

void Application::PollWindowSystem() {
    if (headless_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_AUDIODEVICEADDED || e.type == SDL_AUDIODEVICEREMOVED) {
            // Only output devices (iscapture 0) report a change, and these events never become
            // input.
            if (e.adevice.iscapture == 0 && OnAudioDevicesChanged) OnAudioDevicesChanged();
            continue;
        }
        InputEvent input;
        // Events that name no window keep the main window's id.
        uint32_t window = windowId_;
        if (!ToInputEvent(e, input, window)) continue;
        if (scriptedInput_) {
            // Only the script types; a quit (Ctrl+C, the caption button) still ends the run.
            if (input.kind == InputKind::CloseRequest) Terminate();
            else if (droppedInputObserver_) droppedInputObserver_(input);
            continue;
        }
        if (inputObserver_) inputObserver_(input);
        // The pointer is recorded in the window's own coordinates, before back-buffer mapping, and
        // only for the main window.
        if (window == windowId_ && (input.kind == InputKind::MouseMove || input.kind == InputKind::MouseDown ||
                                    input.kind == InputKind::MouseUp)) {
            windowPointerX_ = input.x;
            windowPointerY_ = input.y;
            windowPointerKnown_ = true;
        }
        QueueInput(input, window);
    }
}

// Injected input takes the same path as real input from here on. It skips the observers, the
// scripted-input filter and the pointer tracking in PollWindowSystem.
void Application::InjectInput(const InputEvent& event) { QueueInput(event, windowId_); }

void Application::QueueInput(const InputEvent& input, uint32_t window) {
    switch (input.kind) {
    // Close requests are answered at once rather than queued.
    case InputKind::CloseRequest: RequestClose(); break;
    case InputKind::FocusLost:
    case InputKind::FocusGained:
        focused_ = input.kind == InputKind::FocusGained;
        // When focus goes, fullScreenKeys_ forgets its state before the observer and OnFocusChange
        // hear of the change.
        if (!focused_) fullScreenKeys_.Forget();
        if (focusObserver_) focusObserver_(focused_);
        if (OnFocusChange) OnFocusChange(focused_);
        break;
    case InputKind::KeyDown: {
        const int vk = VirtualKeyFromScancode(input.scancode);
        // Keys that the full-screen combination takes never reach the queue.
        if (vk == VK_NONE || TakeFullScreenKey(vk)) break;
        queue_.push_back(Message(MessageKind::KeyDown, window, static_cast<uint32_t>(vk)));
        // Backspace and Enter also arrive as characters, as typed text does.
        if (vk == VK_BACK || vk == VK_RETURN)
            queue_.push_back(Message(MessageKind::Char, window, static_cast<uint32_t>(vk)));
        break;
    }
    case InputKind::KeyUp: {
        const int vk = VirtualKeyFromScancode(input.scancode);
        // A release that fullScreenKeys_ claims is swallowed, like its press.
        if (vk != VK_NONE && !fullScreenKeys_.KeyUp(vk))
            queue_.push_back(Message(MessageKind::KeyUp, window, static_cast<uint32_t>(vk)));
        break;
    }
    case InputKind::Text:
        // Typed text is converted to CP1251 and each byte becomes its own Char message. The
        // unsigned cast keeps bytes above 127 positive.
        for (char c : Utf8ToCp1251(input.text, 0)) {
            queue_.push_back(Message(MessageKind::Char, window, static_cast<unsigned char>(c)));
        }
        break;
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp: {
        InputEvent mapped = input;
        MapToBackBuffer(mapped);
        // The message kind comes from the unmapped event; only the point is mapped.
        const MessageKind kind = input.kind == InputKind::MouseMove ? MessageKind::MouseMove : ButtonMessage(input);
        queue_.push_back(Message(kind, window, 0, PackPoint(mapped.x, mapped.y)));
        break;
    }
    case InputKind::WindowResized: WindowResized(input.x, input.y); break;
    }
}

bool Application::TakeFullScreenKey(int virtualKey) {
    // Pass lets the key through, Toggle calls OnFullScreenKey and swallows the key, and Take
    // swallows it silently.
    switch (fullScreenKeys_.KeyDown(virtualKey)) {
    case FullScreenKeys::Action::Pass: return false;
    case FullScreenKeys::Action::Toggle:
        if (OnFullScreenKey) OnFullScreenKey();
        return true;
    case FullScreenKeys::Action::Take: return true;
    }
    return false;
}

void Application::Dispatch(const PlatformMessage& message) {
    // The observer sees every message, including those the hook goes on to handle.
    if (messageObserver_) messageObserver_(message);
    switch (message.kind) {
    case MessageKind::MouseMove:
    case MessageKind::LeftButtonDown:
    case MessageKind::LeftButtonUp:
    case MessageKind::LeftButtonDoubleClick:
    case MessageKind::RightButtonDown:
    case MessageKind::RightButtonUp:
    case MessageKind::MiddleButtonDown:
    case MessageKind::MiddleButtonUp:
        // The screen position is updated before the hook runs, so the hook and PointerX agree on
        // it.
        if (PointerFollowsMessages()) {
            pointerX_ = PointX(message.lParam) + WindowLeft();
            pointerY_ = PointY(message.lParam) + WindowTop();
        }
        break;
    default: break;
    }
    bool handled = false;
    if (hook_) {
        auto hook = hook_;  // the hook may replace itself
        hook(message, handled);
    }
    if (handled) return;
    const int x = PointX(message.lParam);
    const int y = PointY(message.lParam);
    switch (message.kind) {
    case MessageKind::KeyDown:
        // Only the low byte of wParam and the kKeyFromPad flag reach the handler.
        if (OnKeyDown) OnKeyDown(static_cast<int>(message.wParam & (0xFF | kKeyFromPad)));
        break;
    case MessageKind::KeyUp:
        if (OnKeyUp) OnKeyUp(static_cast<int>(message.wParam & (0xFF | kKeyFromPad)));
        break;
    case MessageKind::LeftButtonDown:
    // A double click reaches OnMouseDown as a left press. Releases and moves reach no On* handler.
    case MessageKind::LeftButtonDoubleClick:
        if (OnMouseDown) OnMouseDown(MouseButton::Left, x, y);
        break;
    case MessageKind::RightButtonDown:
        if (OnMouseDown) OnMouseDown(MouseButton::Right, x, y);
        break;
    case MessageKind::MiddleButtonDown:
        if (OnMouseDown) OnMouseDown(MouseButton::Middle, x, y);
        break;
    default: break;
    }
}

bool Application::ProcessMessages() {
    PollWindowSystem();
    bool any = false;
    // Messages queued during dispatch are handled in the same call. After Terminate the rest stay
    // queued.
    while (!queue_.empty() && !terminated_) {
        const PlatformMessage message = queue_.front();
        queue_.pop_front();
        Dispatch(message);
        any = true;
    }
    return any;
}

bool Application::Idle() {
    bool done = true;
    // The hint is cleared on each call, so it counts only for the idle call that gave it.
    waitHintNs_ = -1;
    if (idle_) {
        auto idle = idle_;  // the handler may clear itself
        // done starts true, so without an idle handler the loop goes on to wait.
        idle(done);
    }
    return done;
}

void Application::WaitForEvents(int64_t nanoseconds) {
    // The wait never runs past the next timer.
    nanoseconds = std::min(nanoseconds, NanosecondsToNextTimer());
    if (nanoseconds <= 0) return;
    if (headless_) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
        return;
    }
    const int64_t wholeMs = nanoseconds / 1'000'000;
    if (wholeMs > 0) {
        // SDL_WaitEventTimeout with a null event only waits and leaves the event queued, and an
        // arriving event ends the wait early. A 2.5 ms wait is 2 ms here and 0.5 ms of sleep
        // after.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wholeMs)) == 1) return;
        nanoseconds -= wholeMs * 1'000'000;
    }
    if (nanoseconds > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

void Application::Run() {
    while (!terminated_) {
        try {
            RunOnce();
        } catch (const std::exception& e) {
            // The owner's exception handler decides what is shown; the loop keeps running.
            if (!OnException) throw;
            OnException(e);
        }
    }
}

void Application::RunOnce() {
    {
        ProcessMessages();
        // Termination is checked after each stage, so nothing more runs once a handler ends the
        // run.
        if (terminated_) return;
        FireDueTimers();
        if (terminated_) return;
        const bool done = Idle();
        if (terminated_) return;
        // With the idle work done the loop waits up to 100 ms, less if a timer is due. With work
        // left and no hint it loops again at once.
        if (done) {
            WaitForEvents(kMaxIdleWaitNs);
        } else if (waitHintNs_ > 0) {
            // The idle handler has nothing due yet: sleep until it may have, or until an event comes.
            WaitForEvents(waitHintNs_);
        }
    }
}

}  // namespace platform
