#pragma once
// The game's one way to show a failure: a message box (recorded, not shown,
// when headless) and the same text as a line on standard error. Engine and
// platform code never show or log a failure; they hand it up (docs/errors.md).
#include <string>

#include "engine/ZorvaErrors.h"
#include "platform/MessageBox.h"

struct TErrorBox {
    std::string Text;
    std::string Caption;
    platform::MessageBoxButtons Buttons = platform::MessageBoxButtons::Ok;
    platform::MessageBoxIcon Icon = platform::MessageBoxIcon::None;
    bool Utf8 = false;  // text and caption in UTF-8 (translated words), else Windows-1251

    bool operator==(const TErrorBox&) const = default;
};

// The box for a failure an engine component handed up, with the text, caption
// and buttons players have always seen for it. `title` is the application's
// title: the caption of the boxes the program itself shows.
TErrorBox EngineErrorBox(const TZorvaError& error, const std::string& title);
// The second box of a failure after which the program ends.
TErrorBox ProgramEndsBox();
// The box for an exception nobody expected (it reached the message loop or the program entry).
TErrorBox UncaughtErrorBox(const std::string& text, const std::string& title);
// The box for a failure the game finds itself (the settings not saved, a level not read).
TErrorBox GameFailureBox(const std::string& text);

// The same box whose text is already in UTF-8, as translated words are.
TErrorBox InUtf8(TErrorBox box);

// Writes the box's line to standard error, then shows the box.
void ShowErrorBox(const TErrorBox& box);
// That line: "tidewick: " and the text with its line breaks as blanks.
std::string ErrorLogLine(const std::string& text);
