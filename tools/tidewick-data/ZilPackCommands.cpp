// tidewick-data zil-pack / zil-unpack: an image list to and from a folder of
// pictures with a manifest, so anyone can change the game's pictures.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ImageListFile.h"
#include "platform/Cp1251.h"
#include "tools/tidewick-data/Command.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPackUsage = "tidewick-data zil-pack FOLDER OUTPUT.zil";
constexpr const char* kUnpackUsage = "tidewick-data zil-unpack FILE.zil FOLDER";
constexpr const char* kManifestName = "manifest.tsv";
// RunUnpack writes the columns in this order and RunPack reads them in the same order. RunPack
// skips the first line whatever it holds.
constexpr const char* kManifestHeader = "name\tfile\ttileWidth\ttileHeight\ttransparent\ttransparentColor\tfilepath";

// One manifest row; an empty cell leaves the property out of the item.
struct ManifestRow {
    // Cells stay as text, so an empty cell can mean "not set" and is checked only when the row is
    // packed.
    std::string name, file, tileWidth, tileHeight, transparent, transparentColor, filepath;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline yields no empty last cell after a trailing tab, so one is added: "a\t" gives
    // ["a",""], "a\t\tb" gives ["a","","b"] and "" gives none.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

std::string SafeFileStem(size_t index, const std::string& nameUtf8) {
    char prefix[32];
    // The three-digit index keeps names unique and in item order. Index 7 with name "Sea Foam"
    // gives "007_Sea_Foam", and from 1000 on the index takes more digits.
    std::snprintf(prefix, sizeof prefix, "%03zu_", index);
    std::string stem = prefix;
    for (char c : nameUtf8) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte that is not a letter, digit, '-' or '_' becomes '_'. Two names that differ
        // only there still differ by their index prefix.
        stem += (std::isalnum(b) || c == '-' || c == '_') ? c : '_';
    }
    return stem;
}

std::string ColorCell(const TZilPropertyValue& p) {
    // A colour name is kept as its text. Otherwise the integer is printed in hex with at least six
    // digits: 16711935 gives 0xFF00FF.
    if (p.ColorIsName) return p.Text;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(p.Integer));
    return buffer;
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    // trunc replaces an existing file. The stream fails if the file cannot be opened or written,
    // which returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

// The picture's file name uses row.name as filled so far, so a Name property after PictureData
// leaves the stem as just the index prefix. ok is only ever turned false.
ManifestRow RowFor(const TZilItem& item, size_t index, const fs::path& folder, bool& ok) {
    ManifestRow row;
    for (const TZilPropertyValue& p : item.Properties) {
        switch (p.Property) {
        case TZilProperty::Name: row.name = platform::Cp1251ToUtf8(p.Text); break;
        case TZilProperty::TileWidth: row.tileWidth = std::to_string(p.Integer); break;
        case TZilProperty::TileHeight: row.tileHeight = std::to_string(p.Integer); break;
        case TZilProperty::Transparent: row.transparent = p.Boolean ? "1" : "0"; break;
        case TZilProperty::TransparentColor: row.transparentColor = ColorCell(p); break;
        case TZilProperty::Filepath: row.filepath = platform::Cp1251ToUtf8(p.Text); break;
        case TZilProperty::PictureData: {
            const char* ext = p.Picture.ClassName == "TPNGObject" ? ".png"
                              : p.Picture.ClassName == "TBitmap"  ? ".bmp"
                                                                  : nullptr;
            // Other picture classes or empty data get no file and an empty file cell, so packing
            // the manifest again leaves that item without picture data.
            if (ext == nullptr || p.Picture.Image.empty()) break;
            row.file = SafeFileStem(index, row.name) + ext;
            ok = ok && WriteBytes(folder / row.file, p.Picture.Image);
            break;
        }
        }
    }
    return row;
}

int RunUnpack(const std::vector<std::string>& args) {
    if (args.size() != 2) return UsageError(kUnpackUsage);
    std::string bytes;
    if (!ReadWholeFile(args[0], bytes)) {
        std::fprintf(stderr, "tidewick-data: cannot open %s\n", args[0].c_str());
        return 1;
    }
    const TZilReadResult result =
        ReadImageListFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!result.Ok) {
        std::fprintf(stderr, "tidewick-data: %s: %s\n", args[0].c_str(), result.Error.c_str());
        return 1;
    }
    const fs::path folder = args[1];
    std::error_code ec;
    // A failure here is not reported directly; it shows up when the first picture or manifest
    // write fails.
    fs::create_directories(folder, ec);
    std::string manifest = std::string(kManifestHeader) + "\n";
    bool ok = true;
    for (size_t i = 0; i < result.Items.size(); ++i) {
        const ManifestRow r = RowFor(result.Items[i], i, folder, ok);
        manifest += r.name + "\t" + r.file + "\t" + r.tileWidth + "\t" + r.tileHeight + "\t" + r.transparent + "\t" +
                    r.transparentColor + "\t" + r.filepath + "\n";
    }
    // Pictures already written stay in the folder when a write fails.
    if (!ok || !WriteBytes(folder / kManifestName, manifest)) {
        std::fprintf(stderr, "tidewick-data: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

std::optional<int32_t> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        // Base 0 accepts decimal, 0x hex and leading-0 octal, so "0xFF00FF" and "010" (8) both
        // parse. used rejects trailing text such as "12px", and the catch turns out-of-range or
        // non-numeric text into nothing.
        const long value = std::stol(text, &used, 0);
        if (used != text.size()) return std::nullopt;
        return static_cast<int32_t>(value);
    } catch (...) {
        return std::nullopt;
    }
}

// Builds one item from a manifest row; false with a message when a cell is wrong.
bool ItemFor(const ManifestRow& row, const fs::path& folder, TZilItem& item, std::string& error) {
    // Returns a reference into Properties that the next push_back may invalidate, so each use
    // finishes before the next add.
    auto add = [&](TZilProperty property) -> TZilPropertyValue& {
        item.Properties.push_back(TZilPropertyValue{});
        item.Properties.back().Property = property;
        return item.Properties.back();
    };
    // Name is always added first, even when the cell is empty. Together with the order below, each
    // item's properties come out as Name, PictureData, TileHeight, TileWidth, TransparentColor,
    // Transparent, Filepath.
    add(TZilProperty::Name).Text = platform::Utf8ToCp1251(row.name);
    if (!row.file.empty()) {
        std::string image;
        if (!ReadWholeFile((folder / row.file).string(), image)) return error = "cannot read " + row.file, false;
        // The type comes from the file's first bytes, not its extension, so a PNG named .bmp is
        // still stored as TPNGObject.
        const bool png = image.size() >= 8 && image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
        const bool bmp = image.size() >= 2 && image.compare(0, 2, "BM") == 0;
        if (!png && !bmp) return error = row.file + " is neither a PNG nor a BMP picture", false;
        add(TZilProperty::PictureData).Picture = TZilPicture{png ? "TPNGObject" : "TBitmap", image};
    }
    for (auto [cell, property] :
         {std::pair{&row.tileHeight, TZilProperty::TileHeight}, std::pair{&row.tileWidth, TZilProperty::TileWidth}}) {
        if (cell->empty()) continue;
        const auto value = ParseInt(*cell);
        // Tile sizes must be whole non-negative numbers in any base ParseInt takes; "-1" or "16px"
        // stops the pack.
        if (!value || *value < 0) return error = "bad tile size '" + *cell + "'", false;
        add(property).Integer = *value;
    }
    if (!row.transparentColor.empty()) {
        TZilPropertyValue& color = add(TZilProperty::TransparentColor);
        // Any cell starting with "cl" is stored as a colour name without checking the name. Other
        // cells must parse as numbers, and negative values are allowed here.
        if (row.transparentColor.rfind("cl", 0) == 0) {
            color.ColorIsName = true;
            color.Text = row.transparentColor;
        } else if (const auto value = ParseInt(row.transparentColor)) {
            color.Integer = *value;
        } else {
            return error = "bad colour '" + row.transparentColor + "'", false;
        }
    }
    if (!row.transparent.empty()) {
        // Only exactly "0" or "1" is accepted; "true" or " 1" stops the pack.
        if (row.transparent != "0" && row.transparent != "1") return error = "transparent must be 0 or 1", false;
        add(TZilProperty::Transparent).Boolean = row.transparent == "1";
    }
    if (!row.filepath.empty()) add(TZilProperty::Filepath).Text = platform::Utf8ToCp1251(row.filepath);
    return true;
}

int RunPack(const std::vector<std::string>& args) {
    if (args.size() != 2) return UsageError(kPackUsage);
    const fs::path folder = args[0];
    std::ifstream manifest(folder / kManifestName);
    if (!manifest) {
        std::fprintf(stderr, "tidewick-data: cannot open %s\n", (folder / kManifestName).c_str());
        return 1;
    }
    std::vector<TZilItem> items;
    std::string line;
    int lineNumber = 0;
    while (std::getline(manifest, line)) {
        ++lineNumber;
        // Drops the carriage return of a CRLF line so the last cell does not end in '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // lineNumber still counts skipped lines, so error messages give the line as it appears in
        // the file.
        if (lineNumber == 1 || line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        // Short rows get empty cells for the missing columns, and cells past the seventh are
        // dropped.
        cells.resize(7);
        const ManifestRow row{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6]};
        TZilItem item;
        std::string error;
        if (!ItemFor(row, folder, item, error)) {
            std::fprintf(stderr, "tidewick-data: %s line %d: %s\n", kManifestName, lineNumber, error.c_str());
            return 1;
        }
        items.push_back(std::move(item));
    }
    // The output is written only after every row has built, so a bad row leaves OUTPUT.zil
    // untouched.
    if (!WriteBytes(args[1], WriteImageListFile(items))) {
        std::fprintf(stderr, "tidewick-data: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

const DataCommandRegistrar kUnpack(DataCommand{
    "zil-unpack", kUnpackUsage,
    "Writes every picture of the image list into FOLDER (NNN_name.png or .bmp) and a manifest.tsv\n"
    "with one row per item: name, file, tileWidth, tileHeight, transparent (0/1),\n"
    "transparentColor (a colour name such as clFuchsia, or 0xBBGGRR) and filepath.\n"
    "Empty cells mean the item does not set that property.",
    RunUnpack});

const DataCommandRegistrar kPack(DataCommand{
    "zil-pack", kPackUsage,
    "Builds an image list from FOLDER/manifest.tsv (the format zil-unpack writes; the first line is\n"
    "a header, lines starting with # are skipped) and the PNG or BMP files it names.",
    RunPack});

}  // namespace
