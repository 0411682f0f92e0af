#pragma once
#include <cstdint>

#include "engine/ZorvaTypes.h"

// Pixel formats a picture's CPU copy can be held in.
enum class TPixelFormat {
    Unknown,
    R8G8B8,
    A8R8G8B8,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    A8,
};

// Bytes per pixel as the sprite pixel test reads them (0: not readable).
constexpr int PixelTestBytes(TPixelFormat format) {
    switch (format) {
    case TPixelFormat::R8G8B8:
    case TPixelFormat::A8R8G8B8:
    case TPixelFormat::X8R8G8B8: return 4;
    case TPixelFormat::R5G6B5:
    case TPixelFormat::X1R5G5B5:
    case TPixelFormat::A1R5G5B5:
    case TPixelFormat::A4R4G4B4: return 2;
    default: return 0;
    }
}

// A read-only view of a picture's pixels, rows top to bottom.
struct TLockedPixels {
    TPixelFormat Format = TPixelFormat::Unknown;
    int Width = 0;
    int Height = 0;
    int Pitch = 0;  // bytes from one row to the next
    const uint8_t* Bits = nullptr;
};

// What a sprite needs of its picture: tile and picture sizes, a pixel view for
// the pixel-precise contact test, and the drawing call. Image-list items are pictures.
class TSpritePicture {
public:
    virtual ~TSpritePicture() = default;

    virtual int GetTileWidth() const = 0;
    virtual int GetTileHeight() const = 0;
    virtual int GetPictureWidth() const = 0;
    virtual int GetPictureHeight() const = 0;
    // False until the owning image list is set up on a screen.
    virtual bool HasRenderer() const = 0;

    virtual TPixelFormat GetPixelFormat() const = 0;
    // Fills Pixels and returns true, or returns false when the pixels cannot be read.
    virtual bool LockPixels(TLockedPixels& pixels) = 0;
    virtual void UnlockPixels() = 0;

    // Colours per corner: top left, top right, bottom right, bottom left.
    virtual void DrawEx(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY,
                        TARGB color0, TARGB color1, TARGB color2, TARGB color3, bool flipVertical, bool mirror,
                        int patternIndex, int blendMode) = 0;
};
