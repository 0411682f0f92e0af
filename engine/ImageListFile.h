#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The image-list file (.zil): a resource header, the "TPF0" signature and a
// component stream whose root holds one collection, "List", of picture items.
// This unit knows the byte layout only; TImageListCollection applies the
// items (decodes pictures, checks tile sizes).

// Value type bytes of the component stream.
enum class TZilValueType : uint8_t {
    EndOfList = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    LongString = 12,
    Collection = 14,
    WideString = 18,
    Utf8String = 20,
};

// The properties an item may carry, in the order the writer puts them.
enum class TZilProperty { Name, PictureData, TileHeight, TileWidth, Filepath, TransparentColor, Transparent };

// "Picture.Data": the picture class named in the stream and its image bytes
// (a PNG file for "TPNGObject", a BMP file for "TBitmap", nothing for "").
struct TZilPicture {
    std::string ClassName;
    std::string Image;
};

// One property as read from (or to be written to) the stream.
struct TZilPropertyValue {
    TZilProperty Property = TZilProperty::Name;
    std::string Text;  // Name, Filepath (Windows-1251); colour name when ColorIsName
    int32_t Integer = 0;  // TileHeight, TileWidth, TransparentColor (0x00BBGGRR)
    bool Boolean = false;  // Transparent
    bool ColorIsName = false;  // TransparentColor given as an identifier such as clFuchsia
    TZilPicture Picture;  // PictureData
};

// One collection item: its properties in stream order (each applied as read).
struct TZilItem {
    std::vector<TZilPropertyValue> Properties;
};

struct TZilReadResult {
    // Every item the stream started, including one cut short by the fault.
    std::vector<TZilItem> Items;
    bool Ok = false;
    std::string Error;  // what was wrong, for tools; the game shows its own text
};

// Parses a whole image-list file. Never reads outside `bytes`.
TZilReadResult ReadImageListFile(std::span<const uint8_t> bytes);

// ---------------------------------------------------------------------------
// Writing (used by the content pipeline and by tests).

// A picture item as the content pipeline packs it: a PNG with tile sizes and
// optional colour keying. A tile size of 0 stores the PNG's own width or
// height (one pattern); a stored item without tile sizes would have 1 x 1 tiles.
struct TZilPictureEntry {
    std::string Name;  // Windows-1251
    std::string Png;  // a complete PNG file
    int TileWidth = 0;
    int TileHeight = 0;
    bool Transparent = false;
    std::string TransparentColorName;  // e.g. "clFuchsia"; empty: use TransparentColor
    uint32_t TransparentColor = 0;  // 0x00BBGGRR, written when Transparent and no name
};

TZilItem MakePictureItem(const TZilPictureEntry& entry);

// The bytes of a complete .zil file holding `items` in order.
std::string WriteImageListFile(const std::vector<TZilItem>& items);
std::string WriteImageListFile(const std::vector<TZilPictureEntry>& entries);

// Low-level pieces of the writer, for tests that build broken files by hand.
namespace zil {
void AppendShortString(std::string& out, const std::string& text);
void AppendInt32(std::string& out, int32_t value);
void AppendUInt16(std::string& out, uint16_t value);
// Resource header and "TPF0", class and object name, then "List" and the collection type byte.
std::string FileStartUpToCollection();
// Collection end, root property-list end, child-list end.
std::string FileEnd();
// One item: list begin, properties, list end.
std::string EncodeItem(const TZilItem& item);
}  // namespace zil
