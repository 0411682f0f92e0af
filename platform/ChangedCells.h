#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/FrameRecorder.h"

namespace platform {

// Finds where a frame differs from the last one: the back buffer is cut into
// square cells, and each cell gets a digest of every draw that can touch it
// (texture and its version, blending, filtering, colours, vertices), in order.
// Cells whose digest is unchanged hold the same pixels as before, so only the
// others need rasterising again and reaching the window.
class ChangedCells {
public:
    static constexpr int kCellSize = 32;

    // Forgets the last frame: the next one has changed everywhere.
    void Invalidate() { known_ = false; }

    // Compares the frame kept in `frame` (a back buffer of width x height) with
    // the last frame compared. Fills `bounds` with every draw's pixel bounds and
    // `changed` with a few rectangles, none overlapping another, that cover
    // every changed cell. A draw that the renderer rasterises differently when
    // clipped (a scaled copy of a rectangle) lies wholly inside a rectangle or
    // outside all of them. Returns false when the whole back buffer
    // must be drawn: nothing known to compare with, a frame that does not start
    // with a clear, or changes over most of the screen.
    bool Compare(const FrameRecorder& frame, int width, int height, std::vector<SDL_Rect>& changed,
                 std::vector<SDL_Rect>& bounds);

private:
    void Digest(const FrameRecorder& frame, const std::vector<SDL_Rect>& bounds);
    void ChangedRuns(std::vector<SDL_Rect>& changed) const;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    bool known_ = false;
    std::vector<uint64_t> cells_;
    std::vector<uint64_t> previous_;
};

// The pixels a draw can touch (with a pixel to spare), within width x height.
SDL_Rect DrawBounds(const RecordedDraw& draw, const SDL_Vertex* vertices, int width, int height);
// Whether clipping the draw to any rectangle leaves the pixels inside it as
// they are without the clip: everything but a scaled copy of a rectangle.
bool ClipsExactly(const RecordedDraw& draw, const SDL_Vertex* vertices);

}  // namespace platform
