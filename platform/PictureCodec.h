#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// How a decoded picture's pixels came in; the 32-bit copy is always there.
enum class PictureFormat { A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5 };

// Largest picture side the decoders accept; larger files are refused, not allocated.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = 16 * 1024 * 1024;

struct DecodedPicture {
    int Width = 0;
    int Height = 0;
    PictureFormat Format = PictureFormat::A8R8G8B8;
    // Rows top to bottom, 0xAARRGGBB; opaque formats have alpha 0xFF.
    std::vector<uint32_t> Argb;
    // The pixels as the file held them, for the 16-bit formats only.
    std::vector<uint16_t> Packed16;
};

// A PNG's size and format from its header alone; the pixels are not read, so
// a damaged image body is found only when the picture is decoded.
bool ReadPngHeader(std::span<const uint8_t> bytes, DecodedPicture& sizes, std::string& error);
// PNG through libpng: every colour type and bit depth, transparency kept.
bool DecodePng(std::span<const uint8_t> bytes, DecodedPicture& picture, std::string& error);
// An 8-bit RGBA PNG of `argb` (rows top to bottom).
bool EncodePng(const uint32_t* argb, int width, int height, std::string& out);

// Uncompressed BMP: 1, 4, 8, 16, 24 and 32 bits, bit fields, bottom-up or top-down.
bool DecodeBmp(std::span<const uint8_t> bytes, DecodedPicture& picture, std::string& error);
// A 32-bit bottom-up BMP of `argb`.
std::string EncodeBmp(const uint32_t* argb, int width, int height);

}  // namespace platform
