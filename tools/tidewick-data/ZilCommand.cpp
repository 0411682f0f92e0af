// tidewick-data zil FILE: an image list's items as the game reads them, as JSON.
#include <cstdio>
#include <string>

#include "engine/ZorvaImageList.h"
#include "tools/tidewick-data/Command.h"
#include "tools/tidewick-data/Json.h"

namespace {

constexpr const char* kUsage = "tidewick-data zil FILE";

const char* FormatName(const TPicture& picture) {
    switch (picture.Kind) {
    case TPicture::TKind::Png: return "png";
    case TPicture::TKind::Bmp: return "bmp";
    default: return "none";
    }
}

// The game decodes a picture at its first draw; a modder wants to know now.
bool PictureDecodes(const TPicture& picture) {
    if (picture.Kind == TPicture::TKind::None) return true;
    platform::DecodedPicture pixels;
    return picture.Pixels(pixels);
}

// The first item whose picture cannot be decoded, or -1.
int FirstUndecodableItem(const TImageListCollection& items) {
    for (int i = 0; i < items.Count(); ++i)
        if (!PictureDecodes(items[i]->GetPicture())) return i;
    return -1;
}

std::string ItemJson(const TImageListItem& item) {
    const TPicture& picture = item.GetPicture();
    std::string out = "{\"Name\":" + JsonCp1251String(item.Name);
    out += ",\"TileWidth\":" + std::to_string(item.TileWidth);
    out += ",\"TileHeight\":" + std::to_string(item.TileHeight);
    out += ",\"Transparent\":" + std::string(JsonBool(item.Transparent));
    out += ",\"TransparentColor\":" + std::to_string(item.TransparentColor);
    out += ",\"Filepath\":" + JsonCp1251String(item.Filepath);
    out += ",\"Picture\":{\"format\":\"" + std::string(FormatName(picture)) + "\"";
    out += ",\"width\":" + std::to_string(picture.Width);
    out += ",\"height\":" + std::to_string(picture.Height) + "}}";
    return out;
}

int RunZil(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError(kUsage);
    // An image list of no screen: its items are read, and its failures told to us.
    TZorvaImageList list;
    std::string error;
    list.OnError = [&error](const TZorvaError& failure) {
        if (error.empty()) error = failure.Text;
    };
    const TImageListCollection& items = list.ImageList;
    list.ImageList.LoadFromFile(args[0]);
    // Items before an undecodable picture are listed, as after a cut stream.
    int listed = items.Count();
    if (error.empty()) {
        if (const int bad = FirstUndecodableItem(items); bad >= 0) {
            error = kImageListStreamError;
            listed = bad;
        }
    }
    std::string out = "{\"items\":[";
    for (int i = 0; i < listed; ++i) {
        if (i > 0) out += ",";
        out += ItemJson(*items[i]);
    }
    out += "],\"error\":" + (error.empty() ? std::string("null") : JsonCp1251String(error)) + "}";
    std::printf("%s\n", out.c_str());
    return error.empty() ? 0 : 1;
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "zil", kUsage,
    "Reads FILE as the game reads an image list and prints {\"items\":[...],\"error\":...}: for each item its\n"
    "Name, TileWidth, TileHeight, Transparent, TransparentColor (0x00BBGGRR as a number), Filepath and\n"
    "Picture {format: \"png\", \"bmp\" or \"none\", width, height}. Every picture is decoded. \"error\" is null,\n"
    "or the game's message when the file or one of its pictures cannot be read; then the status is 1 and the\n"
    "items before the fault are listed.",
    RunZil});

}  // namespace
