/*
 * Stands in for a sprite picture in tests. It keeps a zero-filled pixel buffer that tests paint
 * with Fill and hands out through LockPixels, and it records each DrawEx call in `draws` instead
 * of drawing. The public flags hasRenderer and failLock steer what HasRenderer and LockPixels
 * answer. The counters locks and unlocks let a test check that locks and unlocks pair up.
 */
#pragma once
#include <cstring>
#include <vector>

#include "engine/SpritePicture.h"

// An in-memory picture for sprite tests: a pixel buffer, tile sizes, and a
// record of the draw calls it received.
class FakePicture final : public TSpritePicture {
public:
    struct DrawCall {
        int x, y;
        int patternIndex;
        int blendMode;
        bool flipVertical, mirror;
        TARGB color0;
    };

    // bytes_ is 4 for the two 32-bit formats and 2 for any other, so an 8x4 A8R8G8B8 picture holds
    // 8*4*4 = 128 bytes.
    FakePicture(int width, int height, int tileWidth, int tileHeight, TPixelFormat format = TPixelFormat::A8R8G8B8)
        : width_(width), height_(height), tileWidth_(tileWidth), tileHeight_(tileHeight), format_(format),
          bytes_(format == TPixelFormat::A8R8G8B8 || format == TPixelFormat::X8R8G8B8 ? 4 : 2),
          pixels_(static_cast<size_t>(width) * height * bytes_, 0) {}

    // Fills the rectangle [x0, x1) x [y0, y1) with `value`.
    void Fill(int x0, int y0, int x1, int y1, uint32_t value) {
        // Copies the first bytes_ bytes of `value` as it lies in memory into each pixel. There is
        // no bounds check, so the rectangle must lie inside the picture.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * bytes_], &value, bytes_);
    }
    void FillAll(uint32_t value) { Fill(0, 0, width_, height_, value); }

    int GetTileWidth() const override { return tileWidth_; }
    int GetTileHeight() const override { return tileHeight_; }
    int GetPictureWidth() const override { return width_; }
    int GetPictureHeight() const override { return height_; }
    bool HasRenderer() const override { return hasRenderer; }
    TPixelFormat GetPixelFormat() const override { return format_; }
    // The lock is counted even when failLock makes it fail. The pitch is width_ * bytes_, with no
    // row padding.
    bool LockPixels(TLockedPixels& p) override {
        ++locks;
        if (failLock) return false;
        p = TLockedPixels{format_, width_, height_, width_ * bytes_, pixels_.data()};
        return true;
    }
    // Counts the call without checking that a lock came before it.
    void UnlockPixels() override { ++unlocks; }
    void DrawEx(int x, int y, float, float, float, float, float, TARGB c0, TARGB, TARGB, TARGB, bool flipVertical,
                bool mirror, int patternIndex, int blendMode) override {
        // Only the position, pattern, blend mode, flips and first colour are kept; the float
        // arguments and the other three colours are dropped.
        draws.push_back(DrawCall{x, y, patternIndex, blendMode, flipVertical, mirror, c0});
    }

    bool hasRenderer = true;
    bool failLock = false;
    int locks = 0;
    int unlocks = 0;
    std::vector<DrawCall> draws;

private:
    int width_, height_, tileWidth_, tileHeight_;
    TPixelFormat format_;
    int bytes_;
    std::vector<uint8_t> pixels_;
};
