/*
 * Builds the message box for each kind of failure as a TErrorBox value (text, caption, buttons,
 * icon and text encoding), and ShowErrorBox logs and shows any such box. EngineErrorBox picks a
 * box per engine error kind: sound failures get an extra translated sentence and a UTF-8 box,
 * while audio path and music failures fall through to the uncaught-error box.
 */
#include "game/shell/ErrorBoxes.h"

#include <algorithm>
#include <cstdio>

#include "game/lang/Words.h"
#include "platform/Cp1251.h"

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

TErrorBox EngineErrorBox(const TZorvaError& error, const std::string& title) {
    switch (error.Kind) {
    case TZorvaErrorKind::Device: return {error.Text, "Error", MessageBoxButtons::OkCancel, MessageBoxIcon::None};
    case TZorvaErrorKind::ImageFile: return {error.Text, title, MessageBoxButtons::Ok, MessageBoxIcon::Information};
    case TZorvaErrorKind::ImageStream: return {error.Text, "Error!", MessageBoxButtons::OkCancel, MessageBoxIcon::None};
    case TZorvaErrorKind::Texture: return {error.Text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error};
    case TZorvaErrorKind::SpriteImage: return {error.Text, "Error", MessageBoxButtons::OkCancel, MessageBoxIcon::None};
    case TZorvaErrorKind::Sound:
        // The engine's text and the title are Windows-1251, so both are converted before the
        // translated sentence is appended. InUtf8 then marks the box so ShowErrorBox takes the
        // UTF-8 call.
        return InUtf8({platform::Cp1251ToUtf8(error.Text) + "\n" + Tr("The game goes on without this sound."),
                       platform::Cp1251ToUtf8(title), MessageBoxButtons::Ok, MessageBoxIcon::Warning});
    case TZorvaErrorKind::AudioPath:
    case TZorvaErrorKind::Music: break;
    }
    // Raised as errors, these have always reached the player as the program's own error box.
    return UncaughtErrorBox(error.Text, title);
}

// The buttons and icon stay at the struct's defaults, Ok and None.
TErrorBox ProgramEndsBox() { return {"This application will now exit.", "Error"}; }

TErrorBox UncaughtErrorBox(const std::string& text, const std::string& title) {
    return {text, title, MessageBoxButtons::Ok, MessageBoxIcon::Error};
}

TErrorBox GameFailureBox(const std::string& text) {
    return {text, "Tidewick", MessageBoxButtons::Ok, MessageBoxIcon::Error};
}

TErrorBox InUtf8(TErrorBox box) {
    box.Utf8 = true;
    return box;
}

std::string ErrorLogLine(const std::string& text) {
    std::string line = "tidewick: " + text;
    // Only '\n' is replaced, so "a\nb" becomes "tidewick: a b".
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void ShowErrorBox(const TErrorBox& box) {
    // The log line is written before the box is shown.
    std::fprintf(stderr, "%s\n", ErrorLogLine(box.Text).c_str());
    if (box.Utf8) {
        platform::ShowMessageBoxUtf8(box.Text, box.Caption, box.Buttons, box.Icon);
    } else {
        platform::ShowMessageBox(box.Text, box.Caption, box.Buttons, box.Icon);
    }
}
