#pragma once
// Where the goodbye screen's buttons and countdown sit (back-buffer pixels);
// the pictures and wdata/config.ini both follow these.

namespace exitlayout {

struct Place {
    int X, Y, Width, Height;
};

struct LinkButton {
    Place place;
    const char* normalFile;  // in wdata/
    const char* hoverFile;
    const char* linkFile;  // in the game folder
    const char* caption;
    const char* note;
};

inline constexpr LinkButton kLinks[] = {
    {{230, 262, 340, 58},
     "about.png",
     "about_hover.png",
     "website.url",
     "About Tidewick",
     "controls, credits, making levels"},
    {{230, 334, 340, 58}, "extras.png", "extras_hover.png", "moregames.url", "Extras", "your own levels and pictures"},
};

inline constexpr Place kExit{300, 430, 200, 52};
inline constexpr const char* kExitNormal = "exit.png";
inline constexpr const char* kExitHover = "exit_hover.png";
inline constexpr const char* kExitWaiting = "exit_wait.png";
inline constexpr const char* kBackground = "goodbye.png";

// The countdown number is centred in the ring at the right of the waiting exit button.
inline constexpr int kCounterX = kExit.X + kExit.Width - 30, kCounterY = kExit.Y + kExit.Height / 2;
inline constexpr int kCountdownSeconds = 5;
inline constexpr int kCounterFontSize = 16;
inline constexpr int kCounterRed = 255, kCounterGreen = 233, kCounterBlue = 160;

}  // namespace exitlayout
