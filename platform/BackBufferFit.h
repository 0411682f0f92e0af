#pragma once

namespace platform {

// Where the back buffer lies in a window's client area (or the screen, full
// screen): as large as fits, centred, with black bars on the two sides that
// are left over. The scale is a fraction where no whole number fits as well;
// a player who wants sharp pixels chooses whole numbers only, and then the
// picture grows by whole steps (a window smaller than the picture still
// shrinks it by a fraction: nothing else would show it whole).
struct BackBufferFit {
    int X = 0;  // the picture's top-left corner in client pixels
    int Y = 0;
    int Width = 0;  // the picture's size in client pixels
    int Height = 0;
    float Scale = 1;

    // A client pixel in back-buffer pixels (outside the picture: beyond its edges).
    int ToBackBufferX(int clientX) const { return static_cast<int>((clientX - X) / Scale); }
    int ToBackBufferY(int clientY) const { return static_cast<int>((clientY - Y) / Scale); }
};

// Whole-number scales are used when they are chosen and the window can take one.
bool UseWholeNumberScale(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                         bool wholeNumbersOnly);

BackBufferFit FitBackBuffer(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                            bool wholeNumbersOnly);

// Sets the renderer of a real window (an SDL_Window*) to the scale rule above;
// the renderer then places the picture and maps pointer events itself.
void ApplyBackBufferScale(void* sdlWindow, bool wholeNumbersOnly);

}  // namespace platform
