/*
 * These tests exercise the image-list file format. ReadImageListFile turns bytes into a result
 * holding an Ok flag, an Error text and the items read, with each item's property values kept in
 * file order. WriteImageListFile builds the bytes from picture entries or items. Writer output is
 * read back, a hand-built file is read, and the writer's bytes are checked against the layout
 * itself. The zil helpers supply the file start up to the collection, the file end and encoded
 * items, so fault and string cases need only their own item bytes.
 */
#include "engine/ImageListFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TZilReadResult Read(const std::string& bytes) {
    // The span views the string's bytes, which stay alive for the whole call.
    return ReadImageListFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Only Property is set. Callers fill in whichever value field they need.
TZilPropertyValue Prop(TZilProperty property) {
    TZilPropertyValue v;
    v.Property = property;
    return v;
}

TEST(ImageListFile, WriterOutputReadsBackItemByItem) {
    // Per the checks below, 32 is the tile width and 16 the tile height.
    TZilPictureEntry ship{"ship", "PNGDATA", 32, 16, true, "clFuchsia", 0};
    TZilPictureEntry keyed{"keyed", "X", 0, 0, true, "", 0x00FF00FF};
    const TZilReadResult r = Read(WriteImageListFile(std::vector<TZilPictureEntry>{ship, keyed}));
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(r.Items.size(), 2u);

    const auto& p = r.Items[0].Properties;
    // The writer puts TileHeight before TileWidth, so the indices here do not follow the entry's
    // order.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].Text, "ship");
    EXPECT_EQ(p[1].Picture.ClassName, "TPNGObject");
    EXPECT_EQ(p[1].Picture.Image, "PNGDATA");
    EXPECT_EQ(p[2].Property, TZilProperty::TileHeight);
    EXPECT_EQ(p[2].Integer, 16);
    EXPECT_EQ(p[3].Property, TZilProperty::TileWidth);
    EXPECT_EQ(p[3].Integer, 32);
    EXPECT_TRUE(p[4].ColorIsName);
    EXPECT_EQ(p[4].Text, "clFuchsia");
    EXPECT_TRUE(p[5].Boolean);

    const auto& q = r.Items[1].Properties;
    ASSERT_EQ(q.size(), 4u);  // "X" is no PNG: no size to store for tile size 0
    // The colour name is empty, so the colour is stored as the integer 0x00FF00FF.
    EXPECT_FALSE(q[2].ColorIsName);
    EXPECT_EQ(q[2].Integer, 0x00FF00FF);
}

// A short string: a length byte, then the characters.
std::string Short(const std::string& text) { return static_cast<char>(text.size()) + text; }

// A whole file written out byte by byte from the layout, not by our writer: a
// resource header with a name and junk flags and size, two items with every
// property in an unusual order and width, the second behind an index.
std::string HandWrittenFile(const std::string& png) {
    // Marker 0xFF, then the resource type 10 as a little-endian 16-bit word. HeaderChecks shows
    // that a change to either is rejected. The name after it ends at its zero byte.
    std::string f("\xFF\x0A\x00", 3);
    f += std::string("GAMEPICS\0", 9) + std::string("\x30\x10\xEF\xBE\xAD\xDE", 6);  // flags, size: ignored
    f += "TPF0";
    f += Short("TImageListHolder") + Short("Pics");
    f += Short("List") + '\x0E';  // collection
    f += '\x01';  // item 1
    f += Short("TileWidth") + std::string("\x02\x20", 2);  // int8 32
    f += Short("Name") + '\x06' + Short("fish3");  // string
    f += Short("TileHeight") + std::string("\x03\x10\x00", 3);  // int16 16
    f += Short("Transparent") + '\x09';  // true
    f += Short("TransparentColor") + '\x07' + Short("clFuchsia");  // identifier
    const std::string picture = Short("TPNGObject") + png;
    const auto n = static_cast<uint32_t>(picture.size());
    // The length counts the class-name short string plus the PNG bytes. Only the two low bytes are
    // filled, so this builder holds for pictures under 65536 bytes.
    f += Short("Picture.Data") + '\x0A' +
         std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF), 0, 0} + picture;
    f += '\x00';  // end of item 1
    f += std::string("\x02\x07", 2);  // an index, ignored
    f += '\x01';  // item 2
    // The 4-byte length covers D0 96 'u' 'k', which is 4 bytes.
    f += Short("Name") + std::string("\x14\x04\x00\x00\x00", 5) + "\xD0\x96uk";  // UTF-8 "Жuk"
    f += Short("TileWidth") + std::string("\x04\x00\x01\x00\x00", 5);  // int32 256
    f += Short("TransparentColor") + std::string("\x04\x33\x22\x11\x00", 5);  // 0x00112233
    f += Short("Transparent") + '\x08';  // false
    // The length 7 covers a, backslash, b, ., p, n, g.
    f += Short("Filepath") + '\x0C' + std::string("\x07\x00\x00\x00", 4) + "a\\b.png";  // long string
    f += '\x00';  // end of item 2
    f += '\x00';  // end of the collection
    f += std::string("\x00\x00", 2);  // end of properties, no children
    return f;
}

TEST(ImageListFile, HandWrittenFileReadsItemByItem) {
    // The bytes open with a PNG signature followed by junk. The reader stores picture bytes as
    // they are, without decoding them.
    const std::string png = "\x89PNG\r\n\x1a\nNOT-REALLY";
    const TZilReadResult r = Read(HandWrittenFile(png));
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(r.Items.size(), 2u);

    const auto& p = r.Items[0].Properties;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].Property, TZilProperty::TileWidth);
    EXPECT_EQ(p[0].Integer, 32);
    EXPECT_EQ(p[1].Property, TZilProperty::Name);
    EXPECT_EQ(p[1].Text, "fish3");
    EXPECT_EQ(p[2].Property, TZilProperty::TileHeight);
    EXPECT_EQ(p[2].Integer, 16);
    EXPECT_EQ(p[3].Property, TZilProperty::Transparent);
    EXPECT_TRUE(p[3].Boolean);
    EXPECT_EQ(p[4].Property, TZilProperty::TransparentColor);
    EXPECT_TRUE(p[4].ColorIsName);
    EXPECT_EQ(p[4].Text, "clFuchsia");
    EXPECT_EQ(p[5].Property, TZilProperty::PictureData);
    EXPECT_EQ(p[5].Picture.ClassName, "TPNGObject");
    EXPECT_EQ(p[5].Picture.Image, png);

    const auto& q = r.Items[1].Properties;
    ASSERT_EQ(q.size(), 5u);
    // The two UTF-8 bytes of Ж become the single Windows-1251 byte 0xC6.
    EXPECT_EQ(q[0].Text, "\xC6uk");  // Windows-1251
    EXPECT_EQ(q[1].Property, TZilProperty::TileWidth);
    EXPECT_EQ(q[1].Integer, 256);
    EXPECT_FALSE(q[2].ColorIsName);
    EXPECT_EQ(q[2].Integer, 0x00112233);
    EXPECT_FALSE(q[3].Boolean);
    EXPECT_EQ(q[4].Property, TZilProperty::Filepath);
    EXPECT_EQ(q[4].Text, "a\\b.png");
}

// Our writer's bytes, checked against the layout rather than against our reader.
TEST(ImageListFile, WriterPutsEachPropertyWhereTheLayoutSays) {
    TZilPictureEntry fish{"fish3", "P", 32, 16, true, "clFuchsia", 0};
    const std::string file = WriteImageListFile(std::vector<TZilPictureEntry>{fish});
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file.substr(0, 3), std::string("\xFF\x0A\x00", 3));
    const size_t tpf = file.find("TPF0");
    ASSERT_NE(tpf, std::string::npos);
    // HeaderChecks rejects a resource name whose zero byte lies beyond the 79th byte, so the
    // writer's name must end before that.
    EXPECT_LT(file.find('\0', 3), 79u);
    EXPECT_NE(file.find(Short("List") + '\x0E' + '\x01', tpf), std::string::npos);
    EXPECT_NE(file.find(Short("Name") + '\x06' + Short("fish3"), tpf), std::string::npos);
    // The length 0x0C is 12: the 11 bytes of Short("TPNGObject") plus "P".
    EXPECT_NE(
        file.find(Short("Picture.Data") + '\x0A' + std::string("\x0C\x00\x00\x00", 4) + Short("TPNGObject") + "P"),
        std::string::npos);
    EXPECT_NE(file.find(Short("TransparentColor") + '\x07' + Short("clFuchsia")), std::string::npos);
    EXPECT_NE(file.find(Short("Transparent") + '\x09'), std::string::npos);
    // The file ends with the item's, the collection's, the root's and the children's end bytes.
    EXPECT_EQ(file.substr(file.size() - 4), std::string(4, '\0'));
}

TEST(ImageListFile, EveryStringTypeBecomesWindows1251) {
    using T = TZilValueType;
    struct Case {
        const char* label;
        std::string value;  // type byte and payload
        std::string expected;
    };
    const std::string cyrillicA = "\xC0";  // U+0410 in Windows-1251
    const Case cases[] = {
        {"short", std::string{char(T::String), 3} + "abc", "abc"},
        {"long", std::string{char(T::LongString), 2, 0, 0, 0} + "xy", "xy"},
        {"wide", std::string{char(T::WideString), 2, 0, 0, 0, 0x10, 0x04, 'z', 0}, cyrillicA + "z"},
        {"utf8", std::string{char(T::Utf8String), 3, 0, 0, 0} + "\xD0\x90q", cyrillicA + "q"},
        {"wide unmappable", std::string{char(T::WideString), 1, 0, 0, 0, 0x00, 0x4E}, "?"},
    };
    for (const Case& c : cases) {
        // An item is the List byte, its properties and EndOfList. It is placed between the shared
        // file start and end.
        std::string item{char(T::List)};
        zil::AppendShortString(item, "Name");
        item += c.value;
        item += char(T::EndOfList);
        const TZilReadResult r = Read(zil::FileStartUpToCollection() + item + zil::FileEnd());
        ASSERT_TRUE(r.Ok) << c.label << ": " << r.Error;
        ASSERT_EQ(r.Items.size(), 1u) << c.label;
        EXPECT_EQ(r.Items[0].Properties.at(0).Text, c.expected) << c.label;
    }
}

// The item being read when a fault hits is kept too, with the properties read before the fault.
// The unknown property after one good item leaves 2 items, and a bad first item alone leaves 1.
TEST(ImageListFile, FaultsKeepTheItemsReadBefore) {
    TZilItem good;
    good.Properties.push_back(Prop(TZilProperty::Name));
    good.Properties.back().Text = "good";
    const std::string goodItem = zil::EncodeItem(good);
    const std::string start = zil::FileStartUpToCollection();

    std::string unknown{char(TZilValueType::List)};
    zil::AppendShortString(unknown, "Colour");
    // An Int8 of 1, then a zero byte that closes the item.
    unknown += std::string{char(TZilValueType::Int8), 1, 0};
    std::string wrongType{char(TZilValueType::List)};
    zil::AppendShortString(wrongType, "TileWidth");
    // A String value where TileWidth expects an integer.
    wrongType += std::string{char(TZilValueType::String), 1, '5', 0};
    std::string pictureTooLong{char(TZilValueType::List)};
    zil::AppendShortString(pictureTooLong, "Picture.Data");
    // The length bytes E8 03 00 00 give 1000, far past the bytes that follow.
    pictureTooLong += std::string{char(TZilValueType::Binary), char(0xE8), 3, 0, 0, 10} + "TPNGObject";
    std::string badColorType{char(TZilValueType::List)};
    zil::AppendShortString(badColorType, "TransparentColor");
    // A True value where TransparentColor expects an identifier or an integer.
    badColorType += std::string{char(TZilValueType::True), 0};

    struct Case {
        const char* label;
        std::string bytes;
        size_t itemsKept;
    };
    const std::string whole = start + goodItem + goodItem + zil::FileEnd();
    const Case cases[] = {
        {"unknown property", start + goodItem + unknown + zil::FileEnd(), 2},
        {"wrong value type", start + goodItem + wrongType + zil::FileEnd(), 2},
        {"identifier for a boolean", start + badColorType + zil::FileEnd(), 1},
        {"cut inside the second item", whole.substr(0, start.size() + goodItem.size() + 3), 2},
        {"cut before the end bytes", whole.substr(0, whole.size() - 2), 2},
        {"picture length past the end", start + goodItem + pictureTooLong, 2},
    };
    for (const Case& c : cases) {
        const TZilReadResult r = Read(c.bytes);
        EXPECT_FALSE(r.Ok) << c.label;
        EXPECT_EQ(r.Items.size(), c.itemsKept) << c.label;
        EXPECT_FALSE(r.Error.empty()) << c.label;
    }
}

TEST(ImageListFile, HeaderChecks) {
    const std::string good = WriteImageListFile(std::vector<TZilItem>{});
    ASSERT_TRUE(Read(good).Ok);
    EXPECT_TRUE(Read(good).Items.empty());

    std::string wrongMarker = good;
    wrongMarker[0] = char(0xFE);
    std::string wrongType = good;
    // The type word must be 10, as in the hand-written file.
    wrongType[1] = 11;
    std::string wrongSignature = good;
    wrongSignature[wrongSignature.find("TPF0")] = 'X';
    // A resource name whose zero byte lies beyond the 79th byte.
    std::string longName = "\xFF\x0A";
    longName += '\0';
    // After the name come 80 'N' bytes and the zero, then 6 zero bytes for the flags and size, so
    // the only fault is the name's length.
    longName += std::string(80, 'N') + '\0' + std::string(6, '\0') + good.substr(good.find("TPF0"));
    for (const std::string& bad :
         {wrongMarker, wrongType, wrongSignature, longName, std::string{}, std::string("\xFF")}) {
        const TZilReadResult r = Read(bad);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Items.empty());
    }
}

TEST(ImageListFile, RootPrefixTagAndIndexedItemsAreAccepted) {
    using T = TZilValueType;
    std::string bytes = zil::FileStartUpToCollection();
    // Rebuild the root with a prefix byte carrying a child position and a Tag property.
    const size_t tpf = bytes.find("TPF0") + 4;
    // 0xF2 is the prefix byte. The Int8 of 7 after it is the child position the reader has to step
    // over.
    std::string root{char(0xF2), char(T::Int8), 7};
    zil::AppendShortString(root, "TSomething");
    zil::AppendShortString(root, "Holder");
    zil::AppendShortString(root, "Tag");
    root += std::string{char(T::Int16), 0x34, 0x12};
    zil::AppendShortString(root, "List");
    root += char(T::Collection);
    // An Int32 index of 9 before the item, which the reader accepts and skips.
    std::string item{char(T::Int32), 9, 0, 0, 0};
    item += zil::EncodeItem(TZilItem{});
    const TZilReadResult r = Read(bytes.substr(0, tpf) + root + item + zil::FileEnd());
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Items.size(), 1u);
}

}  // namespace
