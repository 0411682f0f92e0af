#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FullScreenKeys.h"
#include "platform/InputEvent.h"
#include "platform/PlatformMessage.h"

namespace platform {

struct WindowSettings {
    std::string caption = "Tidewick";  // Windows-1251
    int clientWidth = 800;  // also the back buffer's size, which the window scales
    int clientHeight = 600;
};

// The application object: one main window, its message loop with idle
// processing, an application-wide message hook, and timers of its own.
// In headless mode there is no real window; messages arrive only through
// PostMessage and the pointer follows the posted mouse messages.
class Application {
public:
    using MessageHook = std::function<void(const PlatformMessage&, bool& handled)>;
    using IdleHandler = std::function<void(bool& done)>;

    explicit Application(bool headless);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool Headless() const { return headless_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }

    // The main window: centred, resizable and maximisable; the back buffer is
    // scaled into it (see BackBufferFit) and pointer positions are mapped back.
    void CreateMainWindow(const WindowSettings& settings);
    // Gives the window a size the player chose earlier (after the screen took
    // the back buffer's size from it). Full screen, it is the size and state
    // the window comes back to.
    void RestoreWindowSize(int width, int height, bool maximized);
    // The window's size when last neither full screen nor maximised, and whether it is maximised.
    int WindowedWidth() const {
        TakeSettledSize();
        return windowedWidth_;
    }
    int WindowedHeight() const {
        TakeSettledSize();
        return windowedHeight_;
    }
    bool Maximized() const;
    // Whether the window is maximised, or, full screen, comes back maximised.
    bool MaximizedWhenWindowed() const { return fullScreen_ ? restoreMaximized_ : Maximized(); }
    // The back buffer grows by whole numbers only (sharp pixels); else as large as fits.
    void SetWholeNumberScale(bool wholeNumbersOnly);
    bool WholeNumberScale() const { return wholeNumberScale_; }
    bool HasWindow() const { return windowId_ != 0; }
    uint32_t WindowId() const { return windowId_; }
    // The SDL_Window* of the main window (null when headless), for platform code only.
    void* NativeWindow() const { return nativeWindow_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    int WindowLeft() const;  // client area's top-left corner in screen pixels
    int WindowTop() const;
    // Leaving full screen, the window comes back at the size and in the
    // state (maximised or not) it had before.
    void SetFullScreen(bool fullScreen);
    bool FullScreen() const { return fullScreen_; }
    void FocusWindow();
    bool WindowHasFocus() const;

    // The pointer, in screen pixels.
    int PointerX() const;
    int PointerY() const;
    void SetSystemPointerVisible(bool visible);
    // Puts the pointer at a point of the client area: the window then sees a
    // mouse move there, as if the mouse had been moved.
    void MovePointer(int clientX, int clientY);

    // Window handlers, called after the hook when it leaves a message unhandled.
    std::function<void(int virtualKey)> OnKeyDown;
    std::function<void(int virtualKey)> OnKeyUp;
    std::function<void(MouseButton, int x, int y)> OnMouseDown;
    // Asked when the window system requests a close; true grants it.
    std::function<bool()> OnCloseQuery;
    // Alt+Enter or F11 was pressed (the keys themselves do not reach the window).
    std::function<void()> OnFullScreenKey;
    // The window gained (true) or lost (false) the keyboard.
    std::function<void(bool focused)> OnFocusChange;
    // A sound output device came or went.
    std::function<void()> OnAudioDevicesChanged;

    void SetMessageHook(MessageHook hook) { hook_ = std::move(hook); }
    void ClearMessageHook() { hook_ = nullptr; }
    bool HasMessageHook() const { return static_cast<bool>(hook_); }

    void SetIdleHandler(IdleHandler handler) { idle_ = std::move(handler); }
    void ClearIdleHandler() { idle_ = nullptr; }
    const IdleHandler& CurrentIdleHandler() const { return idle_; }
    // Asks the loop to sleep at most this long after the current idle call
    // (only when the handler left Done false); negative clears the hint.
    void SetIdleWaitHint(int64_t nanoseconds) { waitHintNs_ = nanoseconds; }
    int64_t IdleWaitHint() const { return waitHintNs_; }

    // Periodic timers, fired by the loop on the window's thread.
    int StartTimer(uint32_t intervalMs, std::function<void()> callback);
    void StopTimer(int id);

    // The message loop: runs until Terminate. An exception thrown by a handler
    // it calls goes to OnException, and the loop runs on; without one it
    // leaves the loop.
    void Run();
    std::function<void(const std::exception&)> OnException;
    // One pass of the loop: messages, timers, one idle call, and the wait it allows.
    void RunOnce();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // A close request as from the window's caption button.
    void RequestClose();

    // Queues a message as if the window system had sent it.
    void PostMessage(const PlatformMessage& message);

    // An input event as if the window system had delivered it: it becomes the
    // same window messages (a close request is handled at once).
    void InjectInput(const InputEvent& event);
    // Shown every input event the window system delivers, before it becomes messages.
    void SetInputObserver(std::function<void(const InputEvent&)> observer) { inputObserver_ = std::move(observer); }
    // Shown every message just before it is dispatched, and every change of the
    // keyboard focus as the window takes it: all the input the game receives,
    // whichever device or script it came from (a game's run is kept from these).
    void SetReceivedInputObserver(std::function<void(const PlatformMessage&)> messages,
                                  std::function<void(bool focused)> focus) {
        messageObserver_ = std::move(messages);
        focusObserver_ = std::move(focus);
    }
    // Input only from InjectInput: the window system's input events are dropped
    // (a quit from it still ends the loop) and the pointer follows the mouse messages.
    void SetScriptedInput(bool scripted) { scriptedInput_ = scripted; }
    // Sees the window system's input that scripted input drops (a watcher's own keys).
    void SetDroppedInputObserver(std::function<void(const InputEvent&)> observer) {
        droppedInputObserver_ = std::move(observer);
    }
    bool ScriptedInput() const { return scriptedInput_; }
    // The pointer follows the mouse messages instead of the desktop's pointer
    // (always so headless or with scripted input).
    void SetPointerFromMessages(bool fromMessages) { pointerFromMessages_ = fromMessages; }
    // Mouse messages then carry back-buffer pixels, and so does the pointer.
    bool PointerFollowsMessages() const { return headless_ || scriptedInput_ || pointerFromMessages_; }
    // Dispatches every pending message (window system and posted); true when any was.
    bool ProcessMessages();
    // One idle call, as the loop makes when the queue is empty; returns Done.
    bool Idle();
    // Fires the timers that are due.
    void FireDueTimers();

    IClock& Clock() const { return *clock_; }
    void SetClock(IClock& clock) { clock_ = &clock; }

private:
    struct Timer {
        int id;
        int64_t interval;
        int64_t next;
        std::function<void()> callback;
    };

    void PollWindowSystem();
    // The pointer is over the main window and a mouse event there told where.
    bool PointerOverWindow() const;
    void QueueInput(const InputEvent& event, uint32_t window);
    bool TakeFullScreenKey(int virtualKey);
    // A window without a renderer maps the pointer into the back buffer itself.
    void MapToBackBuffer(InputEvent& input) const;
    void WindowResized(int width, int height);
    bool ShowsFullScreen() const;
    // True for a size that fills the whole display (the full-screen size).
    bool CoversDisplay(int width, int height) const;
    // Neither full screen nor maximised, nor on the way there.
    bool ShowsPlainWindow() const;
    // The last size a resize reported for a plain window counts as the windowed
    // size only if the window is still plain when the size is asked for: the
    // window system reports the new size of a window it maximises before it
    // says the window is maximised.
    void TakeSettledSize() const;
    void Dispatch(const PlatformMessage& message);
    void WaitForEvents(int64_t nanoseconds);
    int64_t NanosecondsToNextTimer() const;

    bool headless_;
    bool terminated_ = false;
    bool fullScreen_ = false;
    bool restoreMaximized_ = false;  // the window was maximised when it went full screen
    bool wholeNumberScale_ = false;
    bool scriptedInput_ = false;
    bool pointerFromMessages_ = false;
    bool focused_ = true;
    std::string title_;
    uint32_t windowId_ = 0;
    void* nativeWindow_ = nullptr;
    int headlessWidth_ = 0;
    int headlessHeight_ = 0;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    mutable int windowedWidth_ = 0;
    mutable int windowedHeight_ = 0;
    mutable int resizedWidth_ = 0;  // 0: no size waiting to count
    mutable int resizedHeight_ = 0;
    int pointerX_ = 0;
    int pointerY_ = 0;
    // Where the window's last mouse event put the pointer, in client pixels.
    int windowPointerX_ = 0;
    int windowPointerY_ = 0;
    bool windowPointerKnown_ = false;
    MessageHook hook_;
    IdleHandler idle_;
    std::function<void(const InputEvent&)> inputObserver_;
    std::function<void(const InputEvent&)> droppedInputObserver_;
    std::function<void(const PlatformMessage&)> messageObserver_;
    std::function<void(bool)> focusObserver_;
    int64_t waitHintNs_ = -1;
    FullScreenKeys fullScreenKeys_;
    std::deque<PlatformMessage> queue_;
    std::vector<Timer> timers_;
    int nextTimerId_ = 1;
    IClock* clock_;
};

}  // namespace platform
