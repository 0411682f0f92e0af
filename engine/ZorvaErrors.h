#pragma once
#include <functional>
#include <string>

// How an engine component hands a failure to its owner. A component never
// shows a message box, writes a log or ends the program: the operation that
// failed stops and returns false (or null), and the failure, with the message
// the player should read, goes to the component's OnError event at that very
// moment, on the thread that called the operation. The owner decides what the
// player sees and whether the program goes on (docs/errors.md).
enum class TZorvaErrorKind {
    Device,  // the screen's error table; Fatal when the program cannot go on
    ImageFile,  // an image-list file that cannot be opened or read
    ImageStream,  // an image-list file whose data is not a valid image list
    Texture,  // a picture that cannot be made into a texture
    SpriteImage,  // a sprite whose picture has no image list on a screen
    AudioPath,  // an output channel that cannot be made
    Sound,  // a sound effect that cannot be loaded, played or stopped
    Music,  // a music module that cannot be loaded, played or stopped
};

struct TZorvaError {
    TZorvaErrorKind Kind = TZorvaErrorKind::Device;
    std::string Text;  // the message, exactly as the player should read it
    std::string Source;  // the name of the picture, sound or module concerned; may be empty
    bool Fatal = false;  // the program cannot go on

    bool operator==(const TZorvaError&) const = default;
};

using TZorvaErrorEvent = std::function<void(const TZorvaError&)>;

// Hands `error` to `event` when one is set.
inline void ReportTo(const TZorvaErrorEvent& event, const TZorvaError& error) {
    if (event) event(error);
}

// A message whose reason follows on a line of its own, when there is one.
inline std::string WithReason(std::string message, const std::string& reason) {
    if (!reason.empty()) message += "\n" + reason;
    return message;
}
