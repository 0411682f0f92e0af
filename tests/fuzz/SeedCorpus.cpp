// Writes a few valid image-list files as the fuzzer's starting corpus.
#include <fstream>
#include <string>
#include <vector>

#include "engine/ImageListFile.h"
#include "platform/PictureCodec.h"

int main(int argc, char** argv) {
    // Exits with 2 when no output folder is given as the first argument.
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    std::vector<uint32_t> pixels(8 * 4, 0xFFFF00FF);
    // Pixel 3 differs so the picture holds more than one value.
    pixels[3] = 0x80102030;
    std::string png;
    // The PNG and BMP encode the same 8 by 4 pixels; the entries below share them.
    platform::EncodePng(pixels.data(), 8, 4, png);
    const std::string bmp = platform::EncodeBmp(pixels.data(), 8, 4);

    TZilItem bitmap;
    bitmap.Properties.push_back({TZilProperty::Name, "bmp", 0, false, false, {}});
    bitmap.Properties.push_back({TZilProperty::PictureData, "", 0, false, false, {"TBitmap", bmp}});
    bitmap.Properties.push_back({TZilProperty::TransparentColor, "", 0x00FF00FF, false, false, {}});
    bitmap.Properties.push_back({TZilProperty::Filepath, "pics\\a.png", 0, false, false, {}});

    // Three seeds: an empty list, two picture entries sharing the PNG, and the single bitmap item.
    const std::vector<std::string> files = {
        WriteImageListFile(std::vector<TZilItem>{}),
        WriteImageListFile(std::vector<TZilPictureEntry>{{"ship", png, 4, 2, true, "clFuchsia", 0},
                                                         {"back", png, 0, 0, false, "", 0}}),
        WriteImageListFile(std::vector<TZilItem>{bitmap}),
    };
    for (size_t i = 0; i < files.size(); ++i) {
        // Files are named seed0.zil to seed2.zil by index and written in binary so no bytes
        // change.
        std::ofstream(folder + "/seed" + std::to_string(i) + ".zil", std::ios::binary) << files[i];
    }
    return 0;
}
