// PNG decoding and encoding through libpng's simplified interface.
#include <png.h>

#include <cstring>

#include "platform/PictureCodec.h"

namespace platform {
namespace {

// Frees the libpng image state on every path.
struct PngImage {
    png_image image;
    // The simplified API requires a zeroed structure with its version set before any read or write
    // call.
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    // Runs on every return path, so an early failure still releases whatever libpng allocated.
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

bool SizeAccepted(png_uint_32 width, png_uint_32 height) {
    // The product is taken in 64 bits so it cannot overflow: 8192 x 2048 is exactly 16M pixels and
    // passes, while 8192 x 4096 is refused.
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<int64_t>(width) * height <= kMaxPicturePixels;
}

// Reads the header into `png` and fills `sizes` (pixels empty); false with `error` when refused.
bool BeginRead(PngImage& png, std::span<const uint8_t> bytes, DecodedPicture& sizes, std::string& error) {
    // Parses only the header; width, height, format and any error message land in png.image.
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = std::string("PNG: ") + png.image.message;
        return false;
    }
    if (!SizeAccepted(png.image.width, png.image.height)) {
        error = "PNG: picture size out of range";
        return false;
    }
    // Starts from an empty picture so that no earlier pixel vectors survive in `sizes`.
    sizes = DecodedPicture{};
    sizes.Width = static_cast<int>(png.image.width);
    sizes.Height = static_cast<int>(png.image.height);
    sizes.Format = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? PictureFormat::A8R8G8B8 : PictureFormat::X8R8G8B8;
    return true;
}

}  // namespace

bool ReadPngHeader(std::span<const uint8_t> bytes, DecodedPicture& sizes, std::string& error) {
    PngImage png;
    return BeginRead(png, bytes, sizes, error);
}

bool DecodePng(std::span<const uint8_t> bytes, DecodedPicture& picture, std::string& error) {
    PngImage png;
    // Decodes into a local picture, so the caller's `picture` changes only when the whole read
    // succeeds.
    DecodedPicture read;
    if (!BeginRead(png, bytes, read, error)) return false;
    // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine.
    png.image.format = PNG_FORMAT_BGRA;
    // One 32-bit word per pixel; the 0 row stride passed below lets libpng use the minimal stride
    // of width pixels.
    read.Argb.resize(static_cast<size_t>(read.Width) * read.Height);
    // No background colour is given, so alpha is kept instead of being composited away.
    if (!png_image_finish_read(&png.image, nullptr, read.Argb.data(), 0, nullptr)) {
        error = std::string("PNG: ") + png.image.message;
        return false;
    }
    picture = std::move(read);
    return true;
}

bool EncodePng(const uint32_t* argb, int width, int height, std::string& out) {
    if (argb == nullptr || width < 1 || height < 1) return false;
    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the size the encoded image needs.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, argb, 0, nullptr)) return false;
    out.assign(size, '\0');
    // The second call writes the image and may report a smaller size, so the string is trimmed
    // only after a successful write.
    return png_image_write_to_memory(&png.image, out.data(), &size, 0, argb, 0, nullptr) != 0 &&
           (out.resize(size), true);
}

}  // namespace platform
