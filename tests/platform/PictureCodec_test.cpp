/*
 * Tests the PNG and BMP decoders and encoders around DecodedPicture: its size, the source pixel
 * format, Argb pixels with the top row first and, for 16-bit BMPs, the raw Packed16 values.
 * Encoders are checked by decoding their output again, and decoders must refuse broken input by
 * returning false, with a non-empty error in the PNG case.
 */
#include "platform/PictureCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Views the string's bytes without copying them, to match the decoders' span parameter.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A 2 x 1 RGB PNG (no alpha channel): red, blue.
const std::string kRgbPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02\x00"
    "\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\x00\x04\xff\x01\x07\x00\x01\xff"
    "\xe2\x23\x9e\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

TEST(Png, RoundTripKeepsAlphaAndTrailingBytesAreIgnored) {
    // Six pixels make a 3 × 2 picture, mixing opaque, half-transparent and fully transparent
    // alpha.
    const std::vector<uint32_t> pixels = {0xFF112233, 0x80FF00FF, 0x00000000, 0xFFFFFFFF, 0x12345678, 0xFF000000};
    std::string png;
    ASSERT_TRUE(platform::EncodePng(pixels.data(), 3, 2, png));
    platform::DecodedPicture p;
    std::string error;
    // Bytes after the end of the PNG must be ignored, not treated as an error.
    ASSERT_TRUE(platform::DecodePng(Bytes(png + "trailing junk"), p, error)) << error;
    EXPECT_EQ(p.Width, 3);
    EXPECT_EQ(p.Height, 2);
    EXPECT_EQ(p.Format, platform::PictureFormat::A8R8G8B8);
    // Fully opaque and fully transparent pixels come back exactly.
    EXPECT_EQ(p.Argb[0], 0xFF112233u);
    EXPECT_EQ(p.Argb[3], 0xFFFFFFFFu);
    // For the fully transparent pixel only alpha is compared, not its colour channels.
    EXPECT_EQ(p.Argb[2] >> 24, 0u);
}

TEST(Png, RgbWithoutAlphaIsOpaqueX8) {
    platform::DecodedPicture p;
    std::string error;
    ASSERT_TRUE(platform::DecodePng(Bytes(kRgbPng), p, error)) << error;
    EXPECT_EQ(p.Format, platform::PictureFormat::X8R8G8B8);
    // The file has no alpha channel, so every pixel comes back with alpha 0xFF.
    EXPECT_EQ(p.Argb, (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF}));
}

TEST(Png, BrokenFilesAreRefused) {
    platform::DecodedPicture p;
    std::string error;
    std::string huge = kRgbPng;
    huge[16] = 0x01;  // width 16 million
    // Refused: an empty input, text that is not a PNG, a file cut off after 40 bytes, and one that
    // claims an enormous width.
    for (const std::string& bad : {std::string(), std::string("not a png"), kRgbPng.substr(0, 40), huge}) {
        error.clear();
        EXPECT_FALSE(platform::DecodePng(Bytes(bad), p, error));
        EXPECT_FALSE(error.empty());
    }
}

// A BMP file: headers, optional extra header bytes (masks, palette), pixel rows as given.
std::string Bmp(int width, int height, int bits, uint32_t compression, const std::string& extra,
                const std::string& rows) {
    std::string out = "BM";
    // Appends v as n bytes, least significant first, the byte order BMP uses.
    auto put = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    // The 14-byte file header and the 40-byte info header make 54 bytes, so the pixels start at 54
    // plus any extra header bytes, and the file size adds the rows on top.
    put(static_cast<uint32_t>(54 + extra.size() + rows.size()), 4);
    put(0, 4);
    put(static_cast<uint32_t>(54 + extra.size()), 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<uint32_t>(bits), 2);
    // Compression 0 is uncompressed, 1 is 8-bit run-length and 3 is bit fields, whose masks follow
    // the header.
    put(compression, 4);
    put(static_cast<uint32_t>(rows.size()), 4);
    for (int i = 0; i < 4; ++i) put(0, 4);  // resolution and palette counts
    return out + extra + rows;
}

TEST(Bmp, UncompressedForms) {
    struct Case {
        const char* label;
        std::string file;
        platform::PictureFormat format;
        std::vector<uint32_t> argb;  // top row first
    };
    const std::string masks565("\x00\xF8\x00\x00\xE0\x07\x00\x00\x1F\x00\x00\x00", 12);
    const std::string palette("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // red, blue
    // In the 1 × 2 24-bit cases each row is 3 bytes padded to 4, so two rows take 8 bytes.
    const Case cases[] = {
        // 24 bits, bottom-up: the first row in the file is the bottom one; rows pad to 4 bytes.
        {"24-bit",
         Bmp(1, 2, 24, 0, "", std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8)),
         platform::PictureFormat::X8R8G8B8,
         {0xFFFF0000, 0xFF0000FF}},
        // Negative height: top-down.
        {"top-down",
         Bmp(1, -2, 24, 0, "", std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8)),
         platform::PictureFormat::X8R8G8B8,
         {0xFF0000FF, 0xFFFF0000}},
        {"16-bit 5-6-5",
         Bmp(2, 1, 16, 3, masks565, std::string("\x00\xF8\x1F\x00", 4)),
         platform::PictureFormat::R5G6B5,
         {0xFFFF0000, 0xFF0000FF}},
        {"16-bit default 5-5-5",
         Bmp(1, 1, 16, 0, "", std::string("\xE0\x03\x00\x00", 4)),
         platform::PictureFormat::X1R5G5B5,
         {0xFF00FF00}},
        {"8-bit palette",
         Bmp(3, 1, 8, 0, palette, std::string("\x00\x01\x00\x00", 4)),
         platform::PictureFormat::X8R8G8B8,
         {0xFFFF0000, 0xFF0000FF, 0xFFFF0000}},
        {"1-bit",
         Bmp(3, 1, 1, 0, palette, std::string("\x40\x00\x00\x00", 4)),
         platform::PictureFormat::X8R8G8B8,
         {0xFFFF0000, 0xFF0000FF, 0xFFFF0000}},
    };
    for (const Case& c : cases) {
        platform::DecodedPicture p;
        std::string error;
        // A failing case reports its label along with the decoder's error.
        ASSERT_TRUE(platform::DecodeBmp(Bytes(c.file), p, error)) << c.label << ": " << error;
        EXPECT_EQ(p.Format, c.format) << c.label;
        EXPECT_EQ(p.Argb, c.argb) << c.label;
    }
    platform::DecodedPicture p;
    std::string error;
    // The 5-6-5 case is decoded again to check that Packed16 keeps the file's 16-bit values while
    // Argb holds them widened to 32 bits.
    ASSERT_TRUE(platform::DecodeBmp(Bytes(cases[2].file), p, error));
    EXPECT_EQ(p.Packed16, (std::vector<uint16_t>{0xF800, 0x001F}));
}

TEST(Bmp, BrokenFilesAreRefused) {
    const std::string rows(8, '\0');
    // Each input breaks one rule: empty, header only, rows shorter than the 8 bytes two padded
    // 24-bit rows need, run-length compression, a huge width, zero width, a bit depth of 7, and
    // bit-field compression with no masks after the header.
    const std::string cases[] = {
        "",
        "BM",
        Bmp(1, 2, 24, 0, "", rows.substr(0, 5)),  // rows cut short
        Bmp(1, 1, 8, 1, "", rows),  // run-length compressed
        Bmp(100000, 1, 24, 0, "", rows),  // too wide
        Bmp(0, 1, 24, 0, "", rows),
        Bmp(1, 1, 7, 0, "", rows),
        Bmp(1, 1, 16, 3, "", rows.substr(0, 4)),  // bit fields missing
    };
    for (const std::string& bad : cases) {
        platform::DecodedPicture p;
        std::string error;
        // Only the refusal is checked here, not the error text.
        EXPECT_FALSE(platform::DecodeBmp(Bytes(bad), p, error));
    }
}

TEST(Bmp, EncodedScreenshotsReadBack) {
    const std::vector<uint32_t> pixels = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C};
    // EncodeBmp returns the whole file as a string; with every pixel opaque, the round trip must
    // give back the exact values.
    const std::string file = platform::EncodeBmp(pixels.data(), 2, 2);
    platform::DecodedPicture p;
    std::string error;
    ASSERT_TRUE(platform::DecodeBmp(Bytes(file), p, error)) << error;
    EXPECT_EQ(p.Argb, pixels);
}

}  // namespace
