// Loading image lists from .zil streams and files, and what goes wrong.
#include "engine/ZorvaImageList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessScreen.h"
#include "platform/PictureCodec.h"

namespace {

// The exact text each stream failure carries; the table test compares the one reported error
// against it.
constexpr const char* kStreamError = "The stream could not be loaded, either it is corrupt or encrypted!";

// Encodes a w×h picture filled with one ARGB colour, opaque white by default, as PNG bytes through
// the platform codec. A failed encode is recorded as a test failure.
std::string Png(int w, int h, uint32_t argb = 0xFFFFFFFF) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
    std::string out;
    EXPECT_TRUE(platform::EncodePng(pixels.data(), w, h, out));
    return out;
}

// An item whose only property is its name, so collections can be filled without pictures.
TZilItem NamedItem(const std::string& name) {
    TZilItem item;
    item.Properties.push_back(TZilPropertyValue{TZilProperty::Name, name, 0, false, false, {}});
    return item;
}

// Hand-builds an item: a List marker, the property name as a short string, the caller's raw type
// byte and payload, then EndOfList. This lets the table write values the normal encoder would not,
// such as the wrong type for a property.
std::string ItemWithProperty(const std::string& name, std::string typeAndPayload) {
    std::string s{char(TZilValueType::List)};
    zil::AppendShortString(s, name);
    return s + typeAndPayload + char(TZilValueType::EndOfList);
}

// The fixture attaches the list to the headless screen and collects each reported error in
// `errors`, so tests can check its kind, text and count.
class ImageListLoading : public HeadlessScreenTest {
protected:
    ImageListLoading() : list(&screen) {
        list.OnError = [this](const TZorvaError& error) { errors.push_back(error); };
    }

    // Loads `bytes`; returns the texts of the failures the list handed up.
    std::vector<std::string> Load(const std::string& bytes) {
        // Clearing first means the texts hold only this load's errors. The check below requires a
        // failed load to report something and a successful one to report nothing.
        errors.clear();
        const bool loaded = list.ImageList.LoadFromStream(bytes);
        std::vector<std::string> texts;
        for (const TZorvaError& error : errors) texts.push_back(error.Text);
        EXPECT_EQ(loaded, texts.empty());
        return texts;
    }

    TZorvaImageList list;
};

// Tile sizes come from the stream, but picture and pattern sizes appear only after Start creates
// textures. 96/32 gives 3 columns and 64/32 gives 2 rows. Tile size 0 takes the whole 100-wide
// picture, and the texture rounds 100×50 up to 128×64.
TEST_F(ImageListLoading, PackedPicturesLoadAndMakeTextures) {
    const std::string file = WriteImageListFile(std::vector<TZilPictureEntry>{
        {"ship", Png(96, 64), 32, 32, false, "", 0},
        {"back", Png(100, 50), 0, 0, false, "", 0},
    });
    EXPECT_TRUE(Load(file).empty());
    ASSERT_EQ(list.ImageList.Count(), 2);
    TImageListItem* ship = list.Find("ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->TileWidth, 32);
    EXPECT_EQ(ship->PictureWidth, 0);  // sizes come with the texture
    Start();
    EXPECT_EQ(ship->PatternColumns, 3);
    EXPECT_EQ(ship->PatternRows, 2);
    EXPECT_EQ(ship->GetPixelFormat(), TPixelFormat::A8R8G8B8);
    TImageListItem* back = list.Find("back");
    EXPECT_EQ(back->TileWidth, 100);  // tile size 0 packs the whole picture
    EXPECT_EQ(back->PatternColumns, 1);
    EXPECT_EQ(back->TextureWidth, 128);
    EXPECT_EQ(back->TextureHeight, 64);
    EXPECT_TRUE(back->HasRenderer());
}

// Find compares names case-sensitively and returns the earliest match. "Ship" appears at indices 1
// and 2, and index 1 is returned.
TEST_F(ImageListLoading, FindIsExactAndFirstMatch) {
    Load(WriteImageListFile(std::vector<TZilItem>{NamedItem("ship"), NamedItem("Ship"), NamedItem("Ship")}));
    EXPECT_EQ(list.Find("Ship"), list.ImageList[1]);
    EXPECT_EQ(list.Find("SHIP"), nullptr);
    EXPECT_EQ(list.Find("ship"), list.ImageList[0]);
}

// Each broken stream keeps the items read before the failure, including the item being read when
// it failed, and reports exactly one ImageStream error. For example, "unknown property" keeps 2:
// the good item and the bad one.
TEST_F(ImageListLoading, BrokenStreamsKeepWhatWasReadAndSaySo) {
    const std::string start = zil::FileStartUpToCollection();
    const std::string end = zil::FileEnd();
    const std::string good = zil::EncodeItem(NamedItem("good"));
    std::string wrongHeader = WriteImageListFile(std::vector<TZilItem>{NamedItem("a")});
    // Changing a header byte fails the stream before any item is read, so nothing is kept.
    wrongHeader[1] = 9;
    TZilItem badPng = NamedItem("bad");
    badPng.Properties.push_back(
        TZilPropertyValue{TZilProperty::PictureData, "", 0, false, false, {"TPNGObject", "not a png"}});
    struct Case {
        const char* label;
        std::string bytes;
        int itemsKept;
        bool message;
    };
    // The same list is reused for every case. The counts still match, for example 2 after an
    // earlier 2, only because each LoadFromStream starts from an empty list.
    const Case cases[] = {
        {"empty collection", start + end, 0, false},
        {"wrong header bytes", wrongHeader, 0, true},
        {"unknown property", start + good + ItemWithProperty("Colour", {char(TZilValueType::Int8), 1}) + end, 2, true},
        {"wrong value type", start + good + ItemWithProperty("Transparent", {char(TZilValueType::Int8), 1}) + end, 2,
         true},
        {"tile size 0 before the picture is known",
         start + good + ItemWithProperty("TileWidth", {char(TZilValueType::Int8), 0}) + end, 2, true},
        {"unknown colour name",
         start + good + ItemWithProperty("TransparentColor", std::string{char(TZilValueType::Ident), 4} + "clXy") + end,
         2, true},
        {"undecodable picture", start + good + zil::EncodeItem(badPng) + end, 2, true},
        {"truncated", (start + good + good + end).substr(0, start.size() + good.size() + 4), 2, true},
        {"unknown picture class: no picture, no error",
         start + ItemWithProperty("Picture.Data", std::string{char(TZilValueType::Binary), 6, 0, 0, 0, 5} + "TIcon") +
             end,
         1, false},
    };
    // The label tags every failed expectation with the case it belongs to.
    for (const Case& c : cases) {
        const auto texts = Load(c.bytes);
        EXPECT_EQ(list.ImageList.Count(), c.itemsKept) << c.label;
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u) << c.label;
            EXPECT_EQ(texts[0], kStreamError) << c.label;
            EXPECT_EQ(errors[0].Kind, TZorvaErrorKind::ImageStream) << c.label;
        } else {
            EXPECT_TRUE(texts.empty()) << c.label;
        }
    }
}

// A file that cannot be opened reports one ImageFile error carrying the path as given. The earlier
// items are left in the list, and the list itself shows no message box.
TEST_F(ImageListLoading, UnreadableFileLeavesTheListAsItWas) {
    Load(WriteImageListFile(std::vector<TZilItem>{NamedItem("kept")}));
    errors.clear();
    EXPECT_FALSE(list.ImageList.LoadFromFile("Data\\no-such-file.zil"));
    const TZorvaError unreadable{TZorvaErrorKind::ImageFile, "Cannot be loaded - file error or file crypted!",
                                 "Data\\no-such-file.zil"};
    EXPECT_EQ(errors, (std::vector<TZorvaError>{unreadable}));
    EXPECT_EQ(list.ImageList.Count(), 1);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());  // the owner decides what is shown

    // Backslashes name folders.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tidewick-zil";
    std::filesystem::create_directories(folder / "Data");
    std::ofstream(folder / "Data" / "x.zil", std::ios::binary)
        << WriteImageListFile(std::vector<TZilItem>{NamedItem("a"), NamedItem("b")});
    // The path mixes forward slashes with a backslash, and the file is still found, so backslashes
    // work as folder separators.
    list.ImageList.LoadFromFile((folder.string() + "/Data\\x.zil"));
    EXPECT_EQ(list.ImageList.Count(), 2);
    std::filesystem::remove_all(folder);
}

// Loading succeeds without errors even though one item names a file that does not exist; that item
// simply has no texture.
TEST_F(ImageListLoading, BitmapsAndFilepathPictures) {
    // A 32-bit bitmap without alpha reads as X8R8G8B8 for the pixel test.
    std::vector<uint32_t> argb(4 * 2, 0xFFFF0000);
    std::string bmp = platform::EncodeBmp(argb.data(), 4, 2);
    TZilItem item = NamedItem("bmp");
    item.Properties.push_back(TZilPropertyValue{TZilProperty::PictureData, "", 0, false, false, {"TBitmap", bmp}});
    // A picture read from a file beside the program replaces the stored one and is dropped after use.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The running program's folder, taken from /proc/self/exe, is where Filepath pictures are
    // looked up; the file is written there.
    const std::filesystem::path programFolder = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string fileName = "tidewick-filepath-test.png";
    std::ofstream(programFolder / fileName, std::ios::binary) << Png(20, 10);
    TZilItem fromFile = NamedItem("file");
    fromFile.Properties.push_back(
        TZilPropertyValue{TZilProperty::Filepath, "  " + fileName + "\t", 0, false, false, {}});
    TZilItem missing = NamedItem("missing");
    missing.Properties.push_back(TZilPropertyValue{TZilProperty::Filepath, "C:\\pics\\a.png", 0, false, false, {}});
    EXPECT_TRUE(Load(WriteImageListFile(std::vector<TZilItem>{item, fromFile, missing})).empty());
    Start();

    TImageListItem* b = list.Find("bmp");
    EXPECT_EQ(b->PictureWidth, 4);
    EXPECT_EQ(b->GetPixelFormat(), TPixelFormat::X8R8G8B8);
    TImageListItem* f = list.Find("file");
    EXPECT_EQ(f->PictureWidth, 20);
    EXPECT_NE(f->GetTexture(), nullptr);
    // The file's picture is dropped once its texture exists, but PictureWidth keeps 20.
    EXPECT_TRUE(f->GetPicture().Empty());
    EXPECT_EQ(f->Filepath, fileName);
    // Loading moved the current directory to the program's folder, so it is restored at the end.
    EXPECT_EQ(std::filesystem::current_path(), programFolder);
    EXPECT_EQ(list.Find("missing")->GetTexture(), nullptr);

    std::filesystem::remove(programFolder / fileName);
    std::filesystem::current_path(previous);
}

// A texture that cannot be created is reported as a Texture error whose text and detail carry the
// item's name. The item is left without a texture and no message box appears.
TEST_F(ImageListLoading, TextureFailureIsReportedByName) {
    TImageListItem* huge = list.ImageList.Add();
    huge->Name = "huge";
    huge->SetPicture(MakePicture(1, 1, [](int, int) { return 0xFFFFFFFFu; }));
    // Pretend the picture is larger than any texture may be.
    TPicture big = MakePicture(1, 1, [](int, int) { return 0u; });
    // Width and pixel count are widened together, giving one row of 40000 pixels, so the picture
    // stays consistent without a large allocation.
    big.Image.Width = big.Width = 40000;
    big.Image.Argb.resize(40000);
    huge->SetPicture(big);
    Start();
    EXPECT_EQ(errors, (std::vector<TZorvaError>{{TZorvaErrorKind::Texture, "Error creating texture huge", "huge"}}));
    EXPECT_EQ(huge->GetTexture(), nullptr);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

// SetPicture makes one pattern covering the picture, with a texture rounded up to powers of two.
// SetTileWidth(25) gives 100/25 = 4 columns, and SetTileWidth(0) goes back to the full width of
// 100.
TEST_F(ImageListLoading, SetPictureMakesOnePattern) {
    TImageListItem* item = list.ImageList.Add();
    item->SetPicture(MakePicture(100, 50, [](int, int) { return 0xFFFFFFFFu; }));
    EXPECT_EQ(item->TileWidth, 100);
    EXPECT_EQ(item->TileHeight, 50);
    EXPECT_EQ(item->TextureWidth, 128);
    EXPECT_EQ(item->TextureHeight, 64);
    EXPECT_TRUE(item->SetTileWidth(25));
    EXPECT_EQ(item->PatternColumns, 4);
    EXPECT_TRUE(item->SetTileWidth(0));
    EXPECT_EQ(item->TileWidth, 100);
}

// A language's pictures take the places of the English ones: the items stay
// (sprites and buttons hold them), their pictures, tiles and textures change.
TEST_F(ImageListLoading, ReplacedPicturesKeepTheirItems) {
    Load(WriteImageListFile(std::vector<TZilPictureEntry>{
        {"ship", Png(96, 64, 0xFFFF0000), 32, 32, false, "", 0},
        {"back", Png(100, 50, 0xFF0000FF), 0, 0, false, "", 0},
    }));
    Start();
    TImageListItem* ship = list.Find("ship");
    TImageListItem* back = list.Find("back");
    ASSERT_NE(ship, nullptr);
    TLockedPixels before;
    // A pixel copy of the old picture already exists. The later read returning green therefore
    // shows that the copy was rebuilt and not kept.
    ASSERT_TRUE(ship->LockPixels(before));  // a pixel copy of the old picture exists
    TImageListCollection russian;
    russian.LoadFromStream(WriteImageListFile(std::vector<TZilPictureEntry>{
        {"ship", Png(64, 32, 0xFF00FF00), 16, 16, false, "", 0},
        {"only here", Png(8, 8), 0, 0, false, "", 0},
    }));
    // Only "ship" appears in both lists, so one picture is replaced. "only here" is not added.
    EXPECT_EQ(list.ImageList.ReplacePictures(russian), 1);
    // DeviceRestored rebuilds the textures from the new pictures. A 64×32 picture with 16-wide
    // tiles gives a 64-wide texture and 64/16 = 4 columns.
    list.DeviceRestored();
    EXPECT_EQ(list.ImageList.Count(), 2);  // nothing added
    EXPECT_EQ(list.Find("ship"), ship);
    EXPECT_EQ(list.Find("back"), back);
    EXPECT_EQ(ship->TileWidth, 16);
    EXPECT_EQ(ship->TextureWidth, 64);
    ASSERT_NE(ship->GetTexture(), nullptr);
    EXPECT_EQ(ship->PatternColumns, 4);
    TLockedPixels after;
    ASSERT_TRUE(ship->LockPixels(after));
    EXPECT_EQ(after.Width, 64);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(after.Bits)[0], 0xFF00FF00u);
    EXPECT_EQ(back->TileWidth, 100);
}

}  // namespace
