// The menus' image list and the goodbye screen as the art stage builds them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "content/art/exitscreen/ExitScreenArt.h"
#include "content/art/menus/MenuLayout.h"
#include "content/art/menus/MenuPictureTable.h"
#include "content/art/menus/MenusArt.h"
#include "engine/ZorvaImageList.h"

namespace {

// One build of the menus' list, loaded the way the game loads Data/data1.zil.
class MenuArt : public ::testing::Test {
protected:
    // The menu image list is built, written and loaded once for all tests of this fixture. The
    // result of loading is stored rather than asserted, so the first test reports it.
    static void SetUpTestSuite() {
        file_ = new std::string(WriteImageListFile(BuildMenuPictures()));
        list_ = new TImageListCollection();
        loaded_ = list_->LoadFromStream(*file_);
    }
    // The list is deleted before the file text it was loaded from.
    static void TearDownTestSuite() {
        delete list_;
        delete file_;
    }

    // Patterns counts whole tiles: an 800x1200 picture with 800x600 tiles gives 2. A zero tile
    // size gives 0 instead of dividing by zero.
    struct Size {
        int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
        int Patterns() const {
            return tileWidth > 0 && tileHeight > 0 ? (width / tileWidth) * (height / tileHeight) : 0;
        }
    };
    // A name missing from the list gives an all-zero Size, so checks fail with their message
    // instead of dereferencing null.
    static Size SizeOf(const std::string& name) {
        const TImageListItem* item = list_->Find(name);
        if (item == nullptr) return {};
        const TPicture& picture = item->GetPicture();
        return {picture.Width, picture.Height, item->TileWidth, item->TileHeight};
    }

    // The list and file text are shared by every test of the fixture and live from SetUpTestSuite
    // to TearDownTestSuite.
    static inline std::string* file_ = nullptr;
    static inline TImageListCollection* list_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(MenuArt, LoadsWithoutAMessageAndHoldsEveryPictureTheGameAsksFor) {
    EXPECT_TRUE(loaded_);
    for (const TMenuPictureUse& use : kMenuPictures) {
        const Size size = SizeOf(use.Name);
        EXPECT_GE(size.Patterns(), use.Patterns) << use.Name << ": missing or too few patterns";
        // Divisibility is only checked when a tile width exists, which also avoids taking a
        // remainder by zero for missing pictures.
        if (size.tileWidth > 0) {
            EXPECT_EQ(size.width % size.tileWidth, 0) << use.Name << ": tiles do not divide the picture";
            EXPECT_EQ(size.height % size.tileHeight, 0) << use.Name;
        }
    }
}

TEST_F(MenuArt, ItemZeroIsTheGlyphSheetWithACellPerDefaultCharacter) {
    ASSERT_GT(list_->Count(), 0);
    // Item 0 must be the glyph sheet, with at least one tile for each default character.
    const TImageListItem& first = *(*list_)[0];
    EXPECT_EQ(first.Name, kGlyphSheetName);
    EXPECT_GE(SizeOf(first.Name).Patterns(), kGlyphSheetCharacters);
}

TEST_F(MenuArt, FullScreenPicturesAndMenuScreensHaveTheirPlacesSizes) {
    for (const char* name : {"scr_select", "loading"}) {
        EXPECT_EQ(SizeOf(name).tileWidth, 800) << name;
        EXPECT_EQ(SizeOf(name).tileHeight, 600) << name;
    }
    EXPECT_EQ(SizeOf("mainback").tileWidth, 800);
    EXPECT_EQ(SizeOf("mainback").tileHeight, 600);
    for (const TMenuPictureUse& use : kMenuPictures) {
        // Skips names not starting with "scr_", and scr_select, whose tile size was already
        // checked. Each remaining sub-screen picture must match the menu screen area's size.
        if (std::string(use.Name).rfind("scr_", 0) != 0 || std::string(use.Name) == "scr_select") continue;
        EXPECT_EQ(SizeOf(use.Name).width, menulayout::kScreenWidth) << use.Name;
        EXPECT_EQ(SizeOf(use.Name).height, menulayout::kScreenHeight) << use.Name;
    }
    // The small title's pattern 1 is placed by the whole picture's size: it must stay on the screen.
    const Size title = SizeOf("logo_pvbm");
    // The title is centred by the whole picture's size but draws one tile, so the tile's right and
    // bottom edges are what must stay inside 800x600.
    const int left = menulayout::kSmallTitleCenterX - title.width / 2,
              top = menulayout::kSmallTitleCenterY - title.height / 2;
    EXPECT_GE(left, 0);
    EXPECT_LE(left + title.tileWidth, 800);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + title.tileHeight, 600);
    EXPECT_EQ(SizeOf("bar").tileWidth, menulayout::kSoundBarWidth);
}

// Every page's widgets stay on the screen (inside the menu screen picture on
// the sub-screens) and no two of a page overlap.
TEST_F(MenuArt, WidgetsOfEveryPageFitAndDoNotOverlap) {
    struct PageCase {
        const char* label;
        std::vector<TMenuPlace> places;
        bool onScreenPicture;
    };
    using namespace menulayout;
    // Copies a fixed array of places into a vector, so every page case holds the same type.
    auto all = [](const auto& places) { return std::vector<TMenuPlace>(std::begin(places), std::end(places)); };
    std::vector<TMenuPlace> options = all(kOptions);
    // The sound bar is not in kOptions, so it is added at its own place to be checked with the
    // options page's widgets.
    options.push_back({"bar", kSoundBarX, kSoundBarY});
    const PageCase pages[] = {
        {"main menu", all(kMainMenu), false},
        {"options", options, true},
        {"help", all(kHelp), true},
        {"high scores", all(kHiScores), true},
        {"clear scores", all(kClearHiScores), true},
        {"quit", all(kQuitConfirm), true},
        {"delete player", all(kDeletePlayer), true},
        {"enter name", all(kEnterName), true},
        {"add player", all(kAddPlayer), true},
        {"players", all(kChangePlayer), true},
        {"level groups", all(kLevelSelect), false},
    };
    struct Box {
        int left, top, right, bottom;
    };
    for (const PageCase& page : pages) {
        std::vector<Box> boxes;
        for (const TMenuPlace& p : page.places) {
            const Size size = SizeOf(p.Picture);
            ASSERT_GT(size.tileWidth, 0) << page.label << ": " << p.Picture;
            const Box box{p.X, p.Y, p.X + size.tileWidth, p.Y + size.tileHeight};
            // Sub-screen widgets must lie inside the menu screen picture's rectangle; the main
            // menu and level groups may use the whole 800x600 screen.
            const Box area = page.onScreenPicture
                                 ? Box{kScreenX, kScreenY, kScreenX + kScreenWidth, kScreenY + kScreenHeight}
                                 : Box{0, 0, 800, 600};
            EXPECT_TRUE(box.left >= area.left && box.top >= area.top && box.right <= area.right &&
                        box.bottom <= area.bottom)
                << page.label << ": " << p.Picture << " leaves its area";
            // The comparisons are strict, so boxes that only share an edge do not overlap: a right
            // edge of 100 against a left edge of 100 gives 100 < 100, which is false.
            for (const Box& other : boxes)
                EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom &&
                             other.top < box.bottom)
                    << page.label << ": " << p.Picture << " overlaps another widget";
            boxes.push_back(box);
        }
    }
}

TEST_F(MenuArt, TwoBuildsGiveByteIdenticalFiles) {
    // Comparing with == inside EXPECT_TRUE keeps the whole files out of the failure output; only
    // the message is printed.
    EXPECT_TRUE(WriteImageListFile(BuildMenuPictures()) == *file_) << "Data/data1.zil differs between builds";
    const std::vector<TShippedFile> first = BuildExitScreenFiles(), second = BuildExitScreenFiles();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Path, second[i].Path);
        EXPECT_TRUE(first[i].Bytes == second[i].Bytes) << first[i].Path << " differs between builds";
    }
}

// ---------------------------------------------------------------------------
// The goodbye screen

std::map<std::string, std::string> ShippedFiles() {
    // Each shipped file's bytes are moved into a map keyed by path; if two files share a path, the
    // later one wins.
    std::map<std::string, std::string> files;
    for (TShippedFile& f : BuildExitScreenFiles()) files[f.Path] = std::move(f.Bytes);
    return files;
}

// Reads wdata/config.ini by its rules: numbers separated by exactly one
// blank, file names relative to the game folder with '\' separators.
struct ConfigReader {
    std::istringstream in;
    // Starts true and is only ever cleared: by a missing line, a token that is not wholly a
    // number, or too few numbers on a line.
    bool valid = true;

    explicit ConfigReader(const std::string& text) : in(text) {}
    // At the end of input this marks the reader invalid and returns an empty line. Leading spaces
    // are stripped from every line.
    std::string Line() {
        std::string line;
        if (!std::getline(in, line)) valid = false;
        line.erase(0, line.find_first_not_of(' '));
        return line;
    }
    // Splits on single blanks, so "10  20" yields an empty token; stoi throws on it, the token
    // counts as 0 and the reader turns invalid. Numbers past `count` are ignored, and a short line
    // is padded with zeros.
    std::vector<int> Numbers(size_t count) {
        std::istringstream line(Line());
        std::vector<int> numbers;
        std::string token;
        while (numbers.size() < count && std::getline(line, token, ' ')) {
            try {
                size_t used = 0;
                numbers.push_back(std::stoi(token, &used));
                // A token with trailing characters such as "12x" parses as 12, but the leftover
                // makes the line invalid.
                if (used != token.size()) valid = false;
            } catch (...) {
                valid = false;
                numbers.push_back(0);
            }
        }
        if (numbers.size() < count) valid = false;
        numbers.resize(count);
        return numbers;
    }
    std::string File() {
        std::string name = Line();
        // Backslashes become slashes, so "a\b.png" reads as "a/b.png" and can be looked up among
        // the shipped paths.
        for (char& c : name) c = c == '\\' ? '/' : c;
        return name;
    }
};

TEST(GoodbyeScreen, ConfigNamesOnlyShippedFilesAndPlacesTheCountdownOnTheExitButton) {
    const auto files = ShippedFiles();
    ASSERT_TRUE(files.count("wdata/config.ini"));
    ConfigReader config(files.at("wdata/config.ini"));
    // The layout is read strictly in order; each call consumes one line, so a skipped read would
    // shift every later check.
    const int buttons = config.Numbers(1)[0];
    ASSERT_GE(buttons, 3) << "two link buttons and the exit button";
    EXPECT_TRUE(files.count(config.File())) << "background";
    // The button count includes the exit button, so buttons - 1 link buttons come first. Each has
    // two lines of four numbers, the second being x, y, width and height, followed by three file
    // names.
    for (int i = 0; i < buttons - 1; ++i) {
        // The first four-number line of each button is consumed without being checked.
        config.Numbers(4);
        const std::vector<int> place = config.Numbers(4);
        EXPECT_LE(place[0] + place[2], 800);
        EXPECT_LE(place[1] + place[3], 600);
        for (int f = 0; f < 3; ++f) EXPECT_TRUE(files.count(config.File())) << "link button " << i << ", file " << f;
    }
    config.Numbers(4);
    // The exit button's place is the middle of its three four-number lines.
    const std::vector<int> exit = config.Numbers(4);
    config.Numbers(4);
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(files.count(config.File())) << "exit button, file " << f;
    const std::vector<int> counter = config.Numbers(2);
    // The countdown's position must lie strictly inside the exit button's rectangle.
    EXPECT_TRUE(counter[0] > exit[0] && counter[0] < exit[0] + exit[2] && counter[1] > exit[1] &&
                counter[1] < exit[1] + exit[3]);
    EXPECT_GT(config.Numbers(1)[0], 1) << "a countdown runs";
    config.Numbers(3);
    EXPECT_EQ(config.Line(), "TRUE");
    EXPECT_GT(config.Numbers(1)[0], 0);
    // This passes only if every line above was present and fully numeric.
    EXPECT_TRUE(config.valid);
}

// Every shortcut names a page we ship, so no link is dead; play.url, which
// would open at every program end, is not shipped.
TEST(GoodbyeScreen, ShortcutsPointAtShippedPages) {
    const auto files = ShippedFiles();
    EXPECT_FALSE(files.count("play.url"));
    for (const char* shortcut : {"website.url", "moregames.url"}) {
        ASSERT_TRUE(files.count(shortcut)) << shortcut;
        const std::string& text = files.at(shortcut);
        const size_t at = text.find("URL=file:");
        ASSERT_NE(at, std::string::npos) << shortcut;
        // The target runs from just past "URL=file:" (9 characters) to the end of the line; with
        // no newline, npos makes substr take the rest of the text.
        const std::string target = text.substr(at + 9, text.find('\n', at) - at - 9);
        EXPECT_TRUE(files.count(target)) << shortcut << " -> " << target;
    }
    for (const char* page : {"wdata/about.html", "wdata/extras.html"}) {
        const std::string& html = files.at(page);
        EXPECT_NE(html.find("title.png"), std::string::npos);
        EXPECT_TRUE(files.count("wdata/title.png"));
        // Each href value is cut at '#' or the closing quote, so fragments are dropped, and it is
        // resolved against wdata/.
        for (size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
            const std::string href = html.substr(at + 6, html.find_first_of("#\"", at + 6) - at - 6);
            EXPECT_TRUE(files.count("wdata/" + href)) << page << " links to " << href;
        }
    }
}

}  // namespace
