/*
 * Finds the parts of a recorded frame that differ from the last one, so that only those need
 * drawing. Each draw gets a bounding rectangle on screen, and every cell of a kCellSize grid folds
 * in a digest of each draw that touches it; cells whose digest changed since the last frame become
 * rectangles. Compare drives the work: it computes bounds and clipping exactness, resets the grid
 * when the size changes or the frame is not drawn whole, digests, compares with previous_, then
 * grows and merges the rectangles. cells_ and previous_ swap every frame, and known_ says whether
 * previous_ is valid.
 */
#include "platform/ChangedCells.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// The 64-bit FNV offset basis and prime.
constexpr uint64_t kDigestSeed = 1469598103934665603ull;
constexpr uint64_t kDigestPrime = 1099511628211ull;
// Beyond this share of the screen, or this many rectangles, drawing the whole
// frame costs no more than drawing the parts.
constexpr int kWholeFramePercent = 60;
constexpr size_t kMostRectangles = 32;
// Coordinates beyond this are off any screen; it keeps conversions to int defined.
constexpr float kFarAway = 1.0e6f;

// An FNV-style step followed by an xor-shift of the high bits into the low ones.
uint64_t Mix(uint64_t digest, uint64_t value) {
    digest ^= value;
    digest *= kDigestPrime;
    return digest ^ (digest >> 29);
}

uint64_t Mix(uint64_t digest, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // Four bytes at a time as one native-order word, then the leftover bytes one by one.
    for (; size >= 4; size -= 4, p += 4) {
        uint32_t word;
        std::memcpy(&word, p, 4);
        digest = Mix(digest, word);
    }
    for (; size > 0; --size, ++p) digest = Mix(digest, *p);
    return digest;
}

uint64_t DrawDigest(const RecordedDraw& draw, const SDL_Vertex* vertices) {
    // Covers every input that decides the pixels: clear flag, colour, texture and its version,
    // blend, scale, and the vertex bytes unless the draw is a clear.
    uint64_t d = kDigestSeed;
    d = Mix(d, draw.clear ? 1u : 0u);
    d = Mix(d, &draw.color, sizeof draw.color);
    d = Mix(d, reinterpret_cast<uintptr_t>(draw.texture));
    d = Mix(d, draw.textureVersion);
    d = Mix(d, static_cast<uint64_t>(draw.blend));
    d = Mix(d, static_cast<uint64_t>(draw.scale));
    if (!draw.clear) d = Mix(d, vertices, sizeof(SDL_Vertex) * static_cast<size_t>(draw.vertexCount));
    return d;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// Grows rectangles over the whole of every draw that must not be clipped,
// and joins rectangles that overlap, until neither happens any more.
void SettleRectangles(std::vector<SDL_Rect>& rects, const std::vector<SDL_Rect>& bounds,
                      const std::vector<bool>& exact) {
    // Repeats until stable, because a grown or merged rectangle can newly overlap other bounds or
    // rectangles.
    for (bool grew = true; grew;) {
        grew = false;
        for (SDL_Rect& r : rects) {
            for (size_t i = 0; i < bounds.size(); ++i) {
                // Exact draws can be clipped to the rectangle, and empty, disjoint or already
                // covered bounds need nothing.
                if (exact[i] || bounds[i].w <= 0 || !SDL_HasIntersection(&r, &bounds[i]) || Contains(r, bounds[i])) {
                    continue;
                }
                r = Union(r, bounds[i]);
                grew = true;
            }
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    // j stays put because the next rectangle shifts into its slot; rects[i] has
                    // grown, so the later ones are still checked against it.
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    grew = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

}  // namespace

SDL_Rect DrawBounds(const RecordedDraw& draw, const SDL_Vertex* vertices, int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    if (draw.clear) return screen;
    float left = kFarAway, top = kFarAway, right = -kFarAway, bottom = -kFarAway;
    for (int i = 0; i < draw.vertexCount; ++i) {
        const SDL_FPoint p = vertices[i].position;
        // A non-finite vertex gives no usable box, so the whole screen counts as touched.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return screen;
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // Clamping before the cast keeps the float-to-int conversion defined.
    const auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -kFarAway, kFarAway)); };
    // Floor, ceil and one pixel of margin on each side: left 10.5 and right 20.2 give x = 9 and w
    // = 21-10+2 = 13, which covers pixels 9 to 21.
    const SDL_Rect spread{clamp(std::floor(left)) - 1, clamp(std::floor(top)) - 1,
                          clamp(std::ceil(right)) - clamp(std::floor(left)) + 2,
                          clamp(std::ceil(bottom)) - clamp(std::floor(top)) + 2};
    SDL_Rect onScreen{0, 0, 0, 0};
    // A draw entirely off screen gets an empty rectangle, which Digest and SettleRectangles skip.
    if (!SDL_IntersectRect(&spread, &screen, &onScreen)) return SDL_Rect{0, 0, 0, 0};
    return onScreen;
}

bool ClipsExactly(const RecordedDraw& draw, const SDL_Vertex* v) {
    // Triangles are rasterised pixel by pixel, clipped or not, and so are
    // unscaled copies (mirrored too); a scaled copy of a rectangle steps
    // through its texels from the clipped edge and lands on others.
    if (draw.clear || draw.texture == nullptr || draw.vertexCount != 4) return true;
    float left = v[0].position.x, top = v[0].position.y, right = left, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, v[i].position.x);
        top = std::min(top, v[i].position.y);
        right = std::max(right, v[i].position.x);
        bottom = std::max(bottom, v[i].position.y);
    }
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& p = v[i];
        const bool atLeft = p.position.x == left, atRight = p.position.x == right;
        const bool atTop = p.position.y == top, atBottom = p.position.y == bottom;
        // A vertex on neither the left nor the right edge (or neither top nor bottom) means no
        // axis-aligned rectangle.
        if ((!atLeft && !atRight) || (!atTop && !atBottom)) return true;  // not a rectangle: triangles
        (atLeft ? uLeft : uRight) = p.tex_coord.x;
        (atTop ? vTop : vBottom) = p.tex_coord.y;
    }
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& p = v[i];
        // Texture coordinates that differ along one edge do not form a plain copy, so the draw is
        // not exact.
        if (p.tex_coord.x != (p.position.x == left ? uLeft : uRight) ||
            p.tex_coord.y != (p.position.y == top ? vTop : vBottom)) {
            return false;
        }
    }
    int textureW = 0, textureH = 0;
    // When the texture size cannot be read, the copy is treated as scaled.
    if (SDL_QueryTexture(draw.texture, nullptr, nullptr, &textureW, &textureH) != 0) return false;
    const long texelsW = std::lround(std::fabs(uRight - uLeft) * static_cast<float>(textureW));
    const long texelsH = std::lround(std::fabs(vBottom - vTop) * static_cast<float>(textureH));
    // Unscaled when the pixel span equals the texel span: 32 pixels wide over u 0 to 0.5 of a
    // 64-texel texture is 32 texels, so clipping it is exact.
    return static_cast<long>(right - left) == texelsW && static_cast<long>(bottom - top) == texelsH;
}

void ChangedCells::Digest(const FrameRecorder& frame, const std::vector<SDL_Rect>& bounds) {
    // Every cell starts from the seed, so a cell that no draw touches matches between frames.
    cells_.assign(static_cast<size_t>(columns_) * rows_, kDigestSeed);
    const std::vector<RecordedDraw>& draws = frame.Draws();
    for (size_t i = 0; i < draws.size(); ++i) {
        const SDL_Rect& b = bounds[i];
        if (b.w <= 0 || b.h <= 0) continue;
        const uint64_t digest = DrawDigest(draws[i], frame.Vertices(draws[i]));
        // The last cell comes from the last pixel, x+w-1; the bounds lie on screen, so every index
        // is inside the grid.
        const int lastColumn = (b.x + b.w - 1) / kCellSize, lastRow = (b.y + b.h - 1) / kCellSize;
        for (int row = b.y / kCellSize; row <= lastRow; ++row) {
            uint64_t* cell = cells_.data() + static_cast<size_t>(row) * columns_;
            // Mix is not commutative, so the order of the draws is part of each cell's digest.
            for (int column = b.x / kCellSize; column <= lastColumn; ++column) cell[column] = Mix(cell[column], digest);
        }
    }
}

void ChangedCells::ChangedRuns(std::vector<SDL_Rect>& changed) const {
    // Runs of changed cells along each row; a run under one of the same width joins it.
    std::vector<size_t> openAbove;
    for (int row = 0; row < rows_; ++row) {
        std::vector<size_t> open;
        for (int column = 0; column < columns_;) {
            const size_t at = static_cast<size_t>(row) * columns_ + column;
            if (cells_[at] == previous_[at]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns_ && cells_[at + (end - column)] != previous_[at + (end - column)]) ++end;
            const SDL_Rect run{column * kCellSize, row * kCellSize, (end - column) * kCellSize, kCellSize};
            const auto same = std::find_if(openAbove.begin(), openAbove.end(),
                                           [&](size_t k) { return changed[k].x == run.x && changed[k].w == run.w; });
            if (same != openAbove.end()) {
                changed[*same].h += kCellSize;
                open.push_back(*same);
            } else {
                changed.push_back(run);
                open.push_back(changed.size() - 1);
            }
            column = end;
        }
        openAbove = std::move(open);
    }
    const SDL_Rect screen{0, 0, width_, height_};
    // Runs in the last column or row can reach past the screen edge, so they are clipped.
    for (SDL_Rect& r : changed) SDL_IntersectRect(&r, &screen, &r);
}

bool ChangedCells::Compare(const FrameRecorder& frame, int width, int height, std::vector<SDL_Rect>& changed,
                           std::vector<SDL_Rect>& bounds) {
    changed.clear();
    bounds.clear();
    const std::vector<RecordedDraw>& draws = frame.Draws();
    std::vector<bool> exact(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        const SDL_Vertex* vertices = frame.Vertices(draws[i]);
        bounds.push_back(DrawBounds(draws[i], vertices, width, height));
        exact[i] = ClipsExactly(draws[i], vertices);
    }
    // A new size rebuilds the grid, and the old digests no longer describe it.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        columns_ = (width + kCellSize - 1) / kCellSize;
        rows_ = (height + kCellSize - 1) / kCellSize;
        known_ = false;
    }
    // known_ is cleared as well, so the next whole frame only records digests and is drawn whole.
    if (!frame.WholeFrame()) {
        // Drawn over what the last frame left: no digest says what the cells hold.
        known_ = false;
        return false;
    }
    Digest(frame, bounds);
    const bool compare = known_;
    known_ = true;
    // The first whole frame after a reset stores digests and returns false, so it is drawn whole.
    if (compare) ChangedRuns(changed);
    // After the swap previous_ holds this frame; the next Digest overwrites cells_ with assign.
    std::swap(cells_, previous_);
    if (!compare) return false;
    SettleRectangles(changed, bounds, exact);
    long long area = 0;
    for (const SDL_Rect& r : changed) area += static_cast<long long>(r.w) * r.h;
    // True only for at most 32 rectangles covering at most 60 percent of the screen; at 640x480
    // that is 184320 pixels.
    return area * 100 <= static_cast<long long>(width) * height * kWholeFramePercent &&
           changed.size() <= kMostRectangles;
}

}  // namespace platform
