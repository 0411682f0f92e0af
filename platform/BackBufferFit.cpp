/*
 * Works out where a back buffer sits in a client area and at what scale, and sets an SDL
 * renderer's integer-scale flag by the same rule. UseWholeNumberScale is the one test both paths
 * share. FitBackBuffer repeats the renderer's logical-size placement in plain arithmetic for
 * windows that have no renderer. ApplyBackBufferScale leaves the placement to the renderer and
 * only switches integer scaling on or off.
 */
#include "platform/BackBufferFit.h"

#include <SDL.h>

#include <cmath>

namespace platform {

bool UseWholeNumberScale(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                         bool wholeNumbersOnly) {
    // Whole steps only fit when the window is at least as large as the buffer on both sides; a
    // smaller window needs a scale below 1, and no whole number below 1 exists.
    return wholeNumbersOnly && clientWidth >= backBufferWidth && clientHeight >= backBufferHeight;
}

// The same placement the renderer's logical size gives a real window, so that
// a window without a renderer (headless) maps the pointer as a real one does.
BackBufferFit FitBackBuffer(int clientWidth, int clientHeight, int backBufferWidth, int backBufferHeight,
                            bool wholeNumbersOnly) {
    BackBufferFit fit;
    // Any zero or negative size gives the picture at the origin at scale 1, so ToBackBufferX and
    // ToBackBufferY pass pointer positions through unchanged.
    if (clientWidth <= 0 || clientHeight <= 0 || backBufferWidth <= 0 || backBufferHeight <= 0) {
        fit.Width = backBufferWidth;
        fit.Height = backBufferHeight;
        return fit;
    }
    const bool wholeNumber =
        UseWholeNumberScale(clientWidth, clientHeight, backBufferWidth, backBufferHeight, wholeNumbersOnly);
    // The side that fills the window decides the scale.
    const bool widthDecides =
        static_cast<double>(backBufferWidth) / backBufferHeight > static_cast<double>(clientWidth) / clientHeight;
    if (wholeNumber) {
        // Integer division floors the scale. Client 1000x700 with buffer 320x240: 1.333 is not
        // above 1.429, so the height decides, 700/240 gives 2, and the picture is 640x480 at
        // (180,110).
        fit.Scale = static_cast<float>(widthDecides ? clientWidth / backBufferWidth : clientHeight / backBufferHeight);
    } else {
        fit.Scale = widthDecides ? static_cast<float>(clientWidth) / backBufferWidth
                                 : static_cast<float>(clientHeight) / backBufferHeight;
    }
    fit.Width = static_cast<int>(std::floor(backBufferWidth * fit.Scale));
    fit.Height = static_cast<int>(std::floor(backBufferHeight * fit.Scale));
    // With a fractional scale the deciding side is set to the client size, so the floor of the
    // float product cannot leave a one-pixel gap.
    if (!wholeNumber && widthDecides) fit.Width = clientWidth;
    if (!wholeNumber && !widthDecides) fit.Height = clientHeight;
    fit.X = (clientWidth - fit.Width) / 2;
    fit.Y = (clientHeight - fit.Height) / 2;
    return fit;
}

void ApplyBackBufferScale(void* sdlWindow, bool wholeNumbersOnly) {
    SDL_Renderer* renderer = sdlWindow != nullptr ? SDL_GetRenderer(static_cast<SDL_Window*>(sdlWindow)) : nullptr;
    if (renderer == nullptr) return;
    int logicalWidth = 0, logicalHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    // A logical width of 0 means no logical size is set, so there is nothing to decide; a failed
    // output-size query also leaves the flag as it was.
    if (logicalWidth == 0 || SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return;
    const bool whole = UseWholeNumberScale(outputWidth, outputHeight, logicalWidth, logicalHeight, wholeNumbersOnly);
    SDL_RenderSetIntegerScale(renderer, whole ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform
