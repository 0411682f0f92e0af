/*
 * Reads and writes an image-list file: a resource header followed by a TPF0 object stream whose
 * root holds a "List" collection of items, each a list of named, typed properties. The reader
 * moves a bounds-checked cursor through ReadHeader, ReadRoot, ReadCollection and ReadItemProperty.
 * Any problem throws TStreamFault carrying the byte position, and ReadImageListFile alone catches
 * it and turns it into an error result. The writer emits the same layout with a zero size field,
 * the encoded items and three closing markers. WriteImageListFile then patches in the size, and
 * MakePictureItem builds items from PNG entries.
 */
#include "engine/ImageListFile.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Cp1251.h"

namespace {

constexpr uint8_t kResourceMarker = 0xFF;
constexpr uint16_t kResourceType = 10;
// The header's name must end (its zero byte) within the first 79 bytes.
constexpr size_t kLastNameTerminator = 78;
constexpr size_t kHeaderBytesAfterName = 6;  // 16-bit flags, 32-bit size
constexpr std::string_view kSignature = "TPF0";
constexpr uint8_t kPrefixMin = 0xF0;
constexpr uint8_t kPrefixChildPos = 2;
constexpr std::string_view kHolderClass = "TImageListCollectionComponent";
constexpr std::string_view kResourceName = "TIMAGELISTCOLLECTIONCOMPONENT";
constexpr uint16_t kResourceFlags = 0x1030;

struct TPropertyName {
    std::string_view Name;
    TZilProperty Property;
};

// The reader and the writer both map names through this one table, so a written property name is
// always one the reader accepts.
constexpr std::array<TPropertyName, 7> kItemProperties = {{
    {"Name", TZilProperty::Name},
    {"Picture.Data", TZilProperty::PictureData},
    {"TileHeight", TZilProperty::TileHeight},
    {"TileWidth", TZilProperty::TileWidth},
    {"Filepath", TZilProperty::Filepath},
    {"TransparentColor", TZilProperty::TransparentColor},
    {"Transparent", TZilProperty::Transparent},
}};

std::optional<TZilProperty> ItemPropertyNamed(std::string_view name) {
    for (const TPropertyName& p : kItemProperties) {
        if (p.Name == name) return p.Property;
    }
    return std::nullopt;
}

std::string_view NameOf(TZilProperty property) {
    for (const TPropertyName& p : kItemProperties) {
        if (p.Property == property) return p.Name;
    }
    // Properties missing from the table get an empty name.
    return {};
}

// Thrown inside the reader only; ReadImageListFile turns it into a result.
struct TStreamFault {
    std::string Message;
};

// A bounds-checked cursor over the file's bytes.
class TStreamReader {
public:
    explicit TStreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    [[noreturn]] void Fail(const std::string& what) const {
        // The message carries the cursor position at the moment of failure, which ReadHeader
        // resets to 0 for a bad header.
        throw TStreamFault{"byte " + std::to_string(pos_) + ": " + what};
    }

    void Need(size_t count) const {
        // Every read goes through Need, so running off the end becomes a fault instead of an
        // out-of-range access.
        if (count > Remaining()) Fail("the file ends too early");
    }

    uint8_t PeekByte() const {
        Need(1);
        return bytes_[pos_];
    }

    uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }

    uint16_t UInt16() {
        Need(2);
        const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }

    uint32_t UInt32() {
        Need(4);
        uint32_t v = 0;
        // Little-endian: bytes 01 02 03 04 give 0x04030201.
        for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return v;
    }

    std::string Bytes(size_t count) {
        Need(count);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
        pos_ += count;
        return s;
    }

    // A one-byte length followed by that many bytes, so it holds at most 255 bytes.
    std::string ShortString() { return Bytes(Byte()); }

    void Skip(size_t count) {
        Need(count);
        pos_ += count;
    }

    // Index of the next zero byte at or after the cursor, searching no further than `last`.
    std::optional<size_t> FindZero(size_t last) const {
        // Stops at whichever comes first, the end of the bytes or index `last`, inclusive.
        for (size_t i = pos_; i < bytes_.size() && i <= last; ++i) {
            if (bytes_[i] == 0) return i;
        }
        return std::nullopt;
    }

    void MoveTo(size_t position) { pos_ = position; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

bool IsIntegerType(uint8_t type) {
    return type == static_cast<uint8_t>(TZilValueType::Int8) || type == static_cast<uint8_t>(TZilValueType::Int16) ||
           type == static_cast<uint8_t>(TZilValueType::Int32);
}

bool IsStringType(uint8_t type) {
    switch (static_cast<TZilValueType>(type)) {
    case TZilValueType::String:
    case TZilValueType::LongString:
    case TZilValueType::WideString:
    case TZilValueType::Utf8String: return true;
    default: return false;
    }
}

int32_t IntegerPayload(TStreamReader& in, uint8_t type) {
    switch (static_cast<TZilValueType>(type)) {
    // Int8 and Int16 payloads are sign-extended, so a stored 0xFF reads as -1. Any other type
    // reads four bytes, and callers pass only integer types.
    case TZilValueType::Int8: return static_cast<int8_t>(in.Byte());
    case TZilValueType::Int16: return static_cast<int16_t>(in.UInt16());
    default: return static_cast<int32_t>(in.UInt32());
    }
}

int32_t ReadInteger(TStreamReader& in) {
    const uint8_t type = in.Byte();
    if (!IsIntegerType(type)) in.Fail("an integer was expected");
    return IntegerPayload(in, type);
}

// UTF-16 code units to Windows-1251; unpaired surrogates and missing characters become '?'.
std::string WideToCp1251(const std::string& units) {
    std::u32string codePoints;
    // A trailing odd byte is dropped, since only whole two-byte units are read.
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        char32_t u = static_cast<uint8_t>(units[i]) | (static_cast<uint8_t>(units[i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < units.size()) {
            const char32_t low = static_cast<uint8_t>(units[i + 2]) | (static_cast<uint8_t>(units[i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A high and low surrogate pair combine into one code point: D83D followed by DE00
                // gives 0x1F600.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        codePoints += u;
    }
    return platform::Utf8ToCp1251(platform::UnicodeToUtf8(codePoints));
}

std::string StringPayload(TStreamReader& in, uint8_t type) {
    switch (static_cast<TZilValueType>(type)) {
    case TZilValueType::String: return in.ShortString();
    case TZilValueType::LongString: return in.Bytes(in.UInt32());
    case TZilValueType::WideString: {
        // The length counts 16-bit units, so the payload is twice that many bytes.
        const size_t characters = in.UInt32();
        return WideToCp1251(in.Bytes(characters * 2));
    }
    // Reached for Utf8String, because callers first check the type with IsStringType.
    default: return platform::Utf8ToCp1251(in.Bytes(in.UInt32()));
    }
}

TZilPicture PicturePayload(TStreamReader& in) {
    const std::string data = in.Bytes(in.UInt32());
    // The picture is parsed from its own copy, so a length inside it cannot reach past the binary
    // block.
    TStreamReader payload(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    TZilPicture picture;
    try {
        picture.ClassName = payload.ShortString();
        if (picture.ClassName == "TBitmap") {
            // A TBitmap carries its own 32-bit length, while any other class takes the rest of the
            // block.
            picture.Image = payload.Bytes(payload.UInt32());
        } else {
            picture.Image = payload.Bytes(payload.Remaining());
        }
    } catch (const TStreamFault&) {
        // Rethrown through the outer reader, so the message gives the outer position, which lies
        // just past the block.
        in.Fail("the picture data is cut short");
    }
    return picture;
}

TZilPropertyValue ReadItemProperty(TStreamReader& in) {
    const std::string name = in.ShortString();
    const std::optional<TZilProperty> property = ItemPropertyNamed(name);
    if (!property) in.Fail("unknown property \"" + name + "\"");
    TZilPropertyValue value;
    value.Property = *property;
    const uint8_t type = in.Byte();
    const auto wrongType = [&] { in.Fail("property \"" + name + "\" cannot take value type " + std::to_string(type)); };
    switch (*property) {
    case TZilProperty::Name:
    case TZilProperty::Filepath:
        if (!IsStringType(type)) wrongType();
        value.Text = StringPayload(in, type);
        break;
    case TZilProperty::PictureData:
        if (type != static_cast<uint8_t>(TZilValueType::Binary)) wrongType();
        value.Picture = PicturePayload(in);
        break;
    case TZilProperty::TileHeight:
    case TZilProperty::TileWidth:
        if (!IsIntegerType(type)) wrongType();
        value.Integer = IntegerPayload(in, type);
        break;
    case TZilProperty::TransparentColor:
        if (type == static_cast<uint8_t>(TZilValueType::Ident)) {
            value.ColorIsName = true;
            value.Text = in.ShortString();
        } else if (IsIntegerType(type)) {
            value.Integer = IntegerPayload(in, type);
        } else {
            wrongType();
        }
        break;
    case TZilProperty::Transparent:
        // True sets the flag; False is accepted and leaves Boolean as it was.
        if (type == static_cast<uint8_t>(TZilValueType::True)) {
            value.Boolean = true;
        } else if (type != static_cast<uint8_t>(TZilValueType::False)) {
            wrongType();
        }
        break;
    }
    return value;
}

void ReadCollection(TStreamReader& in, std::vector<TZilItem>& items) {
    // A second "List" replaces the first, as assigning a collection does.
    items.clear();
    while (in.PeekByte() != static_cast<uint8_t>(TZilValueType::EndOfList)) {
        // An item may start with an integer index, which is read and dropped.
        if (IsIntegerType(in.PeekByte())) ReadInteger(in);  // the item's index: ignored
        items.emplace_back();
        if (in.Byte() != static_cast<uint8_t>(TZilValueType::List)) in.Fail("an item must begin with a list");
        while (in.PeekByte() != static_cast<uint8_t>(TZilValueType::EndOfList)) {
            items.back().Properties.push_back(ReadItemProperty(in));
        }
        // Consumes the end marker of this item; the Byte after the loop consumes the end marker of
        // the whole collection.
        in.Byte();
    }
    in.Byte();
}

void ReadHeader(TStreamReader& in) {
    // Short-circuit: the type word is read only when the marker byte matches.
    if (in.Byte() != kResourceMarker || in.UInt16() != kResourceType) {
        // Moves back to 0 so the error points at the start of the file.
        in.MoveTo(0);
        in.Fail("not an image-list file (resource header)");
    }
    const std::optional<size_t> zero = in.FindZero(kLastNameTerminator);
    if (!zero) in.Fail("the resource name does not end in time");
    // Resumes after the name's zero byte, then skips the flags and the size without checking
    // either.
    in.MoveTo(*zero + 1);
    in.Skip(kHeaderBytesAfterName);
    if (in.Bytes(kSignature.size()) != kSignature) in.Fail("the signature is not TPF0");
}

void ReadRoot(TStreamReader& in, std::vector<TZilItem>& items) {
    const uint8_t first = in.PeekByte();
    // A prefix byte of kPrefixMin or above carries flags; when the kPrefixChildPos bit is set, a
    // child-position integer follows it.
    if (first >= kPrefixMin) {
        in.Byte();
        if ((first & kPrefixChildPos) != 0) ReadInteger(in);
    }
    in.ShortString();  // class name: the holder class receives the data whatever it says
    in.ShortString();  // object name
    while (in.PeekByte() != static_cast<uint8_t>(TZilValueType::EndOfList)) {
        const std::string name = in.ShortString();
        const uint8_t type = in.Byte();
        // Only "List" as a collection and "Tag" as an integer are accepted; Tag's value is read
        // and dropped.
        if (name == "List" && type == static_cast<uint8_t>(TZilValueType::Collection)) {
            ReadCollection(in, items);
        } else if (name == "Tag" && IsIntegerType(type)) {
            IntegerPayload(in, type);
        } else {
            in.Fail("unknown root property \"" + name + "\" or wrong value type");
        }
    }
    // The first byte closes the root's property list, and the second must close its child list at
    // once.
    in.Byte();
    if (in.Byte() != static_cast<uint8_t>(TZilValueType::EndOfList)) in.Fail("the root may not have child objects");
}

}  // namespace

TZilReadResult ReadImageListFile(std::span<const uint8_t> bytes) {
    TZilReadResult result;
    TStreamReader in(bytes);
    try {
        ReadHeader(in);
        ReadRoot(in, result.Items);
        result.Ok = true;
    } catch (const TStreamFault& fault) {
        result.Error = fault.Message;
    }
    return result;
}

// ---------------------------------------------------------------------------
// Writer

namespace zil {

void AppendShortString(std::string& out, const std::string& text) {
    // Texts longer than 255 bytes are cut to 255, because the length must fit in one byte.
    const size_t n = text.size() < 255 ? text.size() : 255;
    out += static_cast<char>(n);
    out.append(text, 0, n);
}

void AppendUInt16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

namespace {

void AppendType(std::string& out, TZilValueType type) { out += static_cast<char>(type); }

void AppendInteger(std::string& out, int32_t value) {
    // Uses the narrowest width that fits: 127 becomes Int8, 200 becomes Int16 and 40000 becomes
    // Int32.
    if (value >= -128 && value <= 127) {
        AppendType(out, TZilValueType::Int8);
        out += static_cast<char>(static_cast<int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        AppendType(out, TZilValueType::Int16);
        AppendUInt16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    } else {
        AppendType(out, TZilValueType::Int32);
        AppendInt32(out, value);
    }
}

void AppendString(std::string& out, const std::string& text) {
    // Up to 255 bytes use the one-byte length of String; anything longer uses LongString with a
    // 32-bit length, so no text is truncated here.
    if (text.size() <= 255) {
        AppendType(out, TZilValueType::String);
        AppendShortString(out, text);
    } else {
        AppendType(out, TZilValueType::LongString);
        AppendInt32(out, static_cast<int32_t>(text.size()));
        out += text;
    }
}

void AppendPicture(std::string& out, const TZilPicture& picture) {
    std::string payload;
    AppendShortString(payload, picture.ClassName);
    // Mirrors PicturePayload: only a TBitmap gets an inner length before its image bytes.
    if (picture.ClassName == "TBitmap") AppendInt32(payload, static_cast<int32_t>(picture.Image.size()));
    payload += picture.Image;
    AppendType(out, TZilValueType::Binary);
    AppendInt32(out, static_cast<int32_t>(payload.size()));
    out += payload;
}

void AppendProperty(std::string& out, const TZilPropertyValue& value) {
    AppendShortString(out, std::string(NameOf(value.Property)));
    switch (value.Property) {
    case TZilProperty::Name:
    case TZilProperty::Filepath: AppendString(out, value.Text); break;
    case TZilProperty::PictureData: AppendPicture(out, value.Picture); break;
    case TZilProperty::TileHeight:
    case TZilProperty::TileWidth: AppendInteger(out, value.Integer); break;
    case TZilProperty::TransparentColor:
        if (value.ColorIsName) {
            AppendType(out, TZilValueType::Ident);
            AppendShortString(out, value.Text);
        } else {
            AppendInteger(out, value.Integer);
        }
        break;
    case TZilProperty::Transparent: AppendType(out, value.Boolean ? TZilValueType::True : TZilValueType::False); break;
    }
}

}  // namespace

// Builds the header, the root's class and empty object name, and the "List" property's type byte,
// leaving the stream ready for the first item. The short class name starts with a length byte
// below kPrefixMin, so ReadRoot sees no prefix.
std::string FileStartUpToCollection() {
    std::string out;
    out += static_cast<char>(kResourceMarker);
    AppendUInt16(out, kResourceType);
    out += kResourceName;
    out += '\0';
    AppendUInt16(out, kResourceFlags);
    AppendInt32(out, 0);  // size of what follows: patched by WriteImageListFile
    out += kSignature;
    AppendShortString(out, std::string(kHolderClass));
    AppendShortString(out, "");
    AppendShortString(out, "List");
    AppendType(out, TZilValueType::Collection);
    return out;
}

// Closes the collection, the root's property list and its child list, matching the three end
// markers that ReadCollection and ReadRoot consume.
std::string FileEnd() { return std::string(3, '\0'); }

std::string EncodeItem(const TZilItem& item) {
    std::string out;
    AppendType(out, TZilValueType::List);
    for (const TZilPropertyValue& value : item.Properties) AppendProperty(out, value);
    AppendType(out, TZilValueType::EndOfList);
    return out;
}

}  // namespace zil

namespace {

// Width and height from a PNG's header chunk; 0 when the bytes are not a PNG.
std::pair<int32_t, int32_t> PngSize(const std::string& png) {
    constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (png.size() < 24 || std::string_view(png).substr(0, kPngStart.size()) != kPngStart) return {0, 0};
    // Big-endian words, with the top bit masked, read from bytes 16 (width) and 20 (height).
    const auto word = [&png](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
        return static_cast<int32_t>(v & 0x7FFFFFFF);
    };
    return {word(16), word(20)};
}

}  // namespace

TZilItem MakePictureItem(const TZilPictureEntry& entry) {
    TZilItem item;
    auto add = [&item](TZilProperty property) -> TZilPropertyValue& {
        item.Properties.push_back(TZilPropertyValue{});
        item.Properties.back().Property = property;
        return item.Properties.back();
    };
    add(TZilProperty::Name).Text = entry.Name;
    add(TZilProperty::PictureData).Picture = TZilPicture{"TPNGObject", entry.Png};
    // A new item's tiles are 1 x 1 until told otherwise: always store the tile size.
    const auto [pngWidth, pngHeight] = PngSize(entry.Png);
    // A tile size of zero or less in the entry falls back to the PNG's size. When that is also 0,
    // for example because the bytes are not a PNG, the property is left out.
    const int32_t tileHeight = entry.TileHeight > 0 ? entry.TileHeight : pngHeight;
    const int32_t tileWidth = entry.TileWidth > 0 ? entry.TileWidth : pngWidth;
    if (tileHeight > 0) add(TZilProperty::TileHeight).Integer = tileHeight;
    if (tileWidth > 0) add(TZilProperty::TileWidth).Integer = tileWidth;
    if (entry.Transparent) {
        TZilPropertyValue& color = add(TZilProperty::TransparentColor);
        // A colour name, when given, is stored in place of the numeric colour.
        if (!entry.TransparentColorName.empty()) {
            color.ColorIsName = true;
            color.Text = entry.TransparentColorName;
        } else {
            color.Integer = static_cast<int32_t>(entry.TransparentColor);
        }
        add(TZilProperty::Transparent).Boolean = true;
    }
    return item;
}

std::string WriteImageListFile(const std::vector<TZilItem>& items) {
    std::string out = zil::FileStartUpToCollection();
    for (const TZilItem& item : items) out += zil::EncodeItem(item);
    out += zil::FileEnd();
    // The header's size field counts the bytes after it.
    const size_t sizeField = 3 + kResourceName.size() + 1 + 2;
    const auto size = static_cast<uint32_t>(out.size() - sizeField - 4);
    for (int i = 0; i < 4; ++i) out[sizeField + static_cast<size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return out;
}

std::string WriteImageListFile(const std::vector<TZilPictureEntry>& entries) {
    std::vector<TZilItem> items;
    items.reserve(entries.size());
    // Each entry becomes an item in the same order, with properties in the order MakePictureItem
    // adds them.
    for (const TZilPictureEntry& e : entries) items.push_back(MakePictureItem(e));
    return WriteImageListFile(items);
}
