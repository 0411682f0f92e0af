#pragma once

namespace platform {

// Where the back buffer lies in a window's client area: scaled to fit, by a
// whole number when the window is at least the back buffer's size (sharp
// pixels), by a fraction otherwise (and always in full screen, which fills
// the desktop), centred, with black bars on the two sides that are left over.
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

// Whole-number scales are used in a window that can take one.
bool UseWholeNumberScale(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                         bool fullScreen);

BackBufferFit FitBackBuffer(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                            bool fullScreen);

// Sets the renderer of a real window (an SDL_Window*) to the scale rule above;
// the renderer then places the picture and maps pointer events itself.
void ApplyBackBufferScale(void* sdlWindow, bool fullScreen);

} // namespace platform
