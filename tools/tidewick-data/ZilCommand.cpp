// tidewick-data zil FILE: an image list's items as the game reads them, as JSON.
#include <cstdio>
#include <string>

#include "engine/ZorvaImageList.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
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

std::string ItemJson(const TImageListItem& item) {
    const TPicture& picture = item.GetPicture();
    std::string out = "{\"Name\":" + JsonString(item.Name);
    out += ",\"TileWidth\":" + std::to_string(item.TileWidth);
    out += ",\"TileHeight\":" + std::to_string(item.TileHeight);
    out += ",\"Transparent\":" + std::string(JsonBool(item.Transparent));
    out += ",\"TransparentColor\":" + std::to_string(item.TransparentColor);
    out += ",\"Filepath\":" + JsonString(item.Filepath);
    out += ",\"Picture\":{\"format\":\"" + std::string(FormatName(picture)) + "\"";
    out += ",\"width\":" + std::to_string(picture.Width);
    out += ",\"height\":" + std::to_string(picture.Height) + "}}";
    return out;
}

int RunZil(const std::vector<std::string>& args) {
    if (args.size() != 1) return UsageError(kUsage);
    // The reader reports problems in message boxes: collect them instead of showing them.
    platform::SetHeadless(true);
    platform::ClearRecordedMessageBoxes();
    TImageListCollection items;
    items.LoadFromFile(args[0]);
    const auto boxes = platform::RecordedMessageBoxes();
    std::string out = "{\"items\":[";
    for (int i = 0; i < items.Count(); ++i) {
        if (i > 0) out += ",";
        out += ItemJson(*items[i]);
    }
    out += "],\"error\":" + (boxes.empty() ? std::string("null") : JsonString(boxes.front().text)) + "}";
    std::printf("%s\n", out.c_str());
    return boxes.empty() ? 0 : 1;
}

const DataCommandRegistrar kRegistrar(DataCommand{
    "zil", kUsage,
    "Reads FILE as the game reads an image list and prints {\"items\":[...],\"error\":...}: for each item its\n"
    "Name, TileWidth, TileHeight, Transparent, TransparentColor (0x00BBGGRR as a number), Filepath and\n"
    "Picture {format: \"png\", \"bmp\" or \"none\", width, height}. \"error\" is null, or the game's message\n"
    "when the file cannot be read; then the status is 1 and the items read before the fault are listed.",
    RunZil});

} // namespace
