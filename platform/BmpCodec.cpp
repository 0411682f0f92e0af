// A reader for uncompressed BMP files and a writer of 32-bit ones.
#include <bit>
#include <cstring>

#include "platform/PictureCodec.h"

namespace platform {
namespace {

// The fixed file header; the info header starts right after it, at offset 14.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionAlphaBitFields = 6;

// Reads `bytes` little-endian bytes starting at `at` with no bounds check, so callers must check
// the span first. The bytes 34 12 with bytes=2 give 0x1234.
uint32_t Le(std::span<const uint8_t> b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// What ReadInfo takes from the headers; DecodeBmp relies on it only after ValidateSize passes.
struct BmpInfo {
    int32_t width = 0;
    int32_t height = 0;  // negative: rows top to bottom
    int bits = 0;
    uint32_t compression = kCompressionRgb;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    uint32_t paletteColors = 0;
    size_t paletteAt = 0;
    int paletteEntrySize = 4;
    size_t pixelsAt = 0;
};

// Scales the bits of `value` under `mask` to 0..255.
uint32_t Channel(uint32_t value, uint32_t mask) {
    // A zero mask reads as 0. For mask 0x07E0 the shift is 5 and max is 63: all six bits set gives
    // 255, and 31 gives 31*255/63 = 125.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return ((value & mask) >> shift) * 255 / max;
}

bool ReadInfo(std::span<const uint8_t> b, BmpInfo& info, std::string& error) {
    // At least 26 bytes are needed: the file header plus the smallest (12-byte) info header.
    if (b.size() < kFileHeaderSize + 12 || b[0] != 'B' || b[1] != 'M') {
        error = "BMP: not a bitmap file";
        return false;
    }
    // The offset of the pixel data; DecodeBmp checks it against the data size.
    info.pixelsAt = Le(b, 10, 4);
    const uint32_t headerSize = Le(b, 14, 4);
    // The whole info header must lie inside the data before any of its fields are read.
    if (headerSize < 12 || kFileHeaderSize + headerSize > b.size()) {
        error = "BMP: bad info header";
        return false;
    }
    // The core header has 16-bit signed sizes, the bit count at offset 24 and 3-byte palette
    // entries (no padding byte).
    if (headerSize == 12) {  // the old core header
        info.width = static_cast<int16_t>(Le(b, 18, 2));
        info.height = static_cast<int16_t>(Le(b, 20, 2));
        info.bits = static_cast<int>(Le(b, 24, 2));
        info.paletteEntrySize = 3;
    } else {
        // Any other header must hold at least the 40 bytes whose fields are read below, up to
        // offset 50.
        if (headerSize < 40) {
            error = "BMP: bad info header";
            return false;
        }
        info.width = static_cast<int32_t>(Le(b, 18, 4));
        info.height = static_cast<int32_t>(Le(b, 22, 4));
        info.bits = static_cast<int>(Le(b, 28, 2));
        info.compression = Le(b, 30, 4);
        // 0 here means a full palette; DecodeBmp handles that case.
        info.paletteColors = Le(b, 46, 4);
    }
    info.paletteAt = kFileHeaderSize + headerSize;
    const bool fields = info.compression == kCompressionBitFields || info.compression == kCompressionAlphaBitFields;
    if (fields) {
        // Masks follow a 40-byte header, or sit inside a larger one.
        const size_t at = kFileHeaderSize + 40;
        // Alpha bit fields, or a header of 56 bytes or more, carry an alpha mask as a fourth
        // field.
        const int count = info.compression == kCompressionAlphaBitFields || headerSize >= 56 ? 4 : 3;
        if (at + 4u * count > b.size()) {
            error = "BMP: bit fields cut short";
            return false;
        }
        for (int i = 0; i < count; ++i) info.masks[i] = Le(b, at + 4u * i, 4);
        // After a 40-byte header the masks lie between the header and the palette, so the palette
        // starts past them; in larger headers the masks are part of the header.
        if (headerSize == 40) info.paletteAt += 4u * count;
    } else if (info.compression != kCompressionRgb) {
        error = "BMP: compressed bitmaps are not supported";
        return false;
    }
    return true;
}

bool ValidateSize(const BmpInfo& info, std::string& error) {
    // Negative height means rows run top to bottom; the magnitude is taken in 64 bits so the most
    // negative int32 negates without overflow.
    const int64_t h = info.height < 0 ? -static_cast<int64_t>(info.height) : info.height;
    if (info.width < 1 || h < 1 || info.width > kMaxPictureSide || h > kMaxPictureSide ||
        static_cast<int64_t>(info.width) * h > kMaxPicturePixels) {
        error = "BMP: picture size out of range";
        return false;
    }
    switch (info.bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: return true;
    default: error = "BMP: unsupported bit depth"; return false;
    }
}

void DefaultMasks(BmpInfo& info) {
    // Bit-field files keep the masks they declared; plain RGB files get 5-5-5 at 16 bits and 8-8-8
    // with no alpha at 32 bits.
    if (info.compression != kCompressionRgb) return;
    if (info.bits == 16) {
        info.masks[0] = 0x7C00, info.masks[1] = 0x03E0, info.masks[2] = 0x001F, info.masks[3] = 0;
    } else if (info.bits == 32) {
        info.masks[0] = 0xFF0000, info.masks[1] = 0xFF00, info.masks[2] = 0xFF, info.masks[3] = 0;
    }
}

PictureFormat FormatOf(const BmpInfo& info) {
    // Only the exact 5-6-5 and 5-5-5 masks report a packed 16-bit format. Other 16-bit masks,
    // 24-bit and paletted pictures all report X8R8G8B8, and 32-bit is A8R8G8B8 only when an alpha
    // mask is set.
    if (info.bits == 16 && info.masks[3] == 0 && info.masks[1] == 0x07E0 && info.masks[0] == 0xF800 &&
        info.masks[2] == 0x1F)
        return PictureFormat::R5G6B5;
    if (info.bits == 16 && info.masks[3] == 0 && info.masks[1] == 0x03E0 && info.masks[0] == 0x7C00 &&
        info.masks[2] == 0x1F)
        return PictureFormat::X1R5G5B5;
    if (info.bits == 32 && info.masks[3] != 0) return PictureFormat::A8R8G8B8;
    return PictureFormat::X8R8G8B8;
}

}  // namespace

bool DecodeBmp(std::span<const uint8_t> b, DecodedPicture& picture, std::string& error) {
    BmpInfo info;
    if (!ReadInfo(b, info, error) || !ValidateSize(info, error)) return false;
    DefaultMasks(info);
    const int width = info.width;
    const int height = info.height < 0 ? -info.height : info.height;
    // Each row is padded to 4 bytes: width 3 at 24 bits is 72 bits, so (72+31)/32 = 3 words, or 12
    // bytes.
    const size_t stride = ((static_cast<size_t>(width) * info.bits + 31) / 32) * 4;
    // pixelsAt is checked first, so the subtraction cannot wrap.
    if (info.pixelsAt > b.size() || stride * height > b.size() - info.pixelsAt) {
        error = "BMP: pixel data cut short";
        return false;
    }
    std::vector<uint32_t> palette;
    if (info.bits <= 8) {
        // A colour count of 0, or one above 2^bits, means 2^bits entries.
        const uint32_t count =
            info.paletteColors == 0 || info.paletteColors > (1u << info.bits) ? (1u << info.bits) : info.paletteColors;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = info.paletteAt + static_cast<size_t>(i) * info.paletteEntrySize;
            // Entries run blue, green, red, so a little-endian 3-byte read gives 0xRRGGBB; an
            // entry past the end of the data becomes opaque black.
            palette.push_back(at + 3 <= b.size() ? (0xFF000000u | Le(b, at, 3)) : 0xFF000000u);
        }
    }
    const PictureFormat format = FormatOf(info);
    const bool packed = format == PictureFormat::R5G6B5 || format == PictureFormat::X1R5G5B5;
    picture.Argb.assign(static_cast<size_t>(width) * height, 0);
    picture.Packed16.assign(packed ? picture.Argb.size() : 0, 0);
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom-up unless the height is negative, but the output is always
        // top-down.
        const int y = info.height < 0 ? row : height - 1 - row;
        const size_t line = info.pixelsAt + stride * row;
        for (int x = 0; x < width; ++x) {
            uint32_t argb = 0;
            const size_t out = static_cast<size_t>(y) * width + x;
            if (info.bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * info.bits;
                // Indices are packed from the high bit down: at 4 bits, x=1 is bit 4, so byte 0 is
                // shifted by 8-4-4 = 0, which keeps the low nibble.
                const uint32_t index = (b[line + bit / 8] >> (8 - info.bits - bit % 8)) & ((1u << info.bits) - 1);
                // An index beyond the palette gives opaque black instead of reading past it.
                argb = index < palette.size() ? palette[index] : 0xFF000000u;
            } else if (info.bits == 24) {
                argb = 0xFF000000u | Le(b, line + 3u * x, 3);
            } else {
                const int bytes = info.bits / 8;
                const uint32_t v = Le(b, line + static_cast<size_t>(bytes) * x, bytes);
                // For packed formats the raw 16-bit value is kept next to the converted ARGB.
                if (packed) picture.Packed16[out] = static_cast<uint16_t>(v);
                // With no alpha mask the pixel is opaque.
                const uint32_t a = info.masks[3] != 0 ? Channel(v, info.masks[3]) : 255;
                argb = (a << 24) | (Channel(v, info.masks[0]) << 16) | (Channel(v, info.masks[1]) << 8) |
                       Channel(v, info.masks[2]);
            }
            picture.Argb[out] = argb;
        }
    }
    picture.Width = width;
    picture.Height = height;
    picture.Format = format;
    return true;
}

// Writes a 14-byte file header and a 40-byte info header (54 in all), then 32-bit rows with no
// padding. Each ARGB value goes out little-endian, as the bytes B, G, R, A.
std::string EncodeBmp(const uint32_t* argb, int width, int height) {
    std::string out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const uint32_t pixelBytes = static_cast<uint32_t>(width) * height * 4;
    out += "BM";
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(32, 2);
    put(kCompressionRgb, 4);
    put(pixelBytes, 4);
    put(3780, 4);  // 96 dots per inch
    put(3780, 4);
    put(0, 4);
    put(0, 4);
    // A positive height in the header means bottom-up rows, so the last row is written first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) put(argb[static_cast<size_t>(y) * width + x], 4);
    }
    return out;
}

}  // namespace platform
