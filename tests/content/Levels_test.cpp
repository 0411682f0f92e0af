/*
 * Checks the level pipeline from its text source to the loaded level. Text is parsed by
 * ParseLevelSource (or read from the shipped files by ReadLevelSource) into a TLevelSource.
 * CompileLevel turns that into bytes, and LoadLevelBytes reads the bytes into a TLevelData.
 * IntendedLevel gives the TLevelData that loading should produce, and CheckLevelDesign lists
 * design problems as lines of text. Small hand-made levels test the parser's error messages and
 * each design check. The shipped levels 1 to kLevelCount are then checked for round trips, sound
 * design, variety and coverage of every treasure code.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/levels/LevelChecks.h"
#include "content/levels/LevelCompiler.h"
#include "content/levels/LevelSource.h"

namespace {

// TIDEWICK_SOURCE_DIR is supplied by the build, so the tests read the level files from the source
// tree rather than from an installed copy.
const std::filesystem::path kLevelsFolder = std::filesystem::path(TIDEWICK_SOURCE_DIR) / "content" / "levels";

// A read error is recorded with EXPECT rather than ASSERT, so the caller still gets the level as
// far as it was read and carries on.
TLevelSource ReadLevel(int number) {
    TLevelSource level;
    const std::string error = ReadLevelSource(LevelSourcePath(kLevelsFolder, number), level);
    EXPECT_EQ(error, "") << "level " << number;
    return level;
}

// Each problem line is indented by two spaces and ends in a newline; an empty list gives "", which
// the tests use to mean "no problems".
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

// A small open level for the parser and checker cases: an empty screen with
// a floor, the diver at the top left, one crystal in open water.
std::string SmallLevel(const std::string& solid, const std::string& treasure, const std::string& extra = "") {
    // The decor map copies the solid map's shape with every cell '.', so the three maps match in
    // size unless a case makes them differ on purpose.
    std::string decor;
    for (char c : solid) decor += c == '\n' ? '\n' : '.';
    return "title: Test\ncell: 40 35\nstart: 100 80\n\nsolid:\n" + solid + "\ndecor:\n" + decor + "\ntreasure:\n" +
           treasure + "\n" + extra;
}

std::string Rows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Ten columns by seven rows, open water with a solid floor across the bottom row (row 6).
const std::vector<std::string> kOpenSolid = {"..........", "..........", "..........", "..........",
                                             "..........", "..........", "1111111111"};
// The single crystal sits at column 7, row 3, in open water above the floor.
const std::vector<std::string> kOneCrystal = {"..........", "..........", "..........", ".......*..",
                                              "..........", "..........", ".........."};

TEST(LevelSource, ParsesMapsStartCellSizeAndFish) {
    TLevelSource level;
    const std::string text = SmallLevel(Rows(kOpenSolid), Rows(kOneCrystal),
                                        "fish kind=7 speed=0.75 start=300,150 path=300,150 100,150\n"
                                        "fish kind=2 start=50,60\n");
    ASSERT_EQ(ParseLevelSource(text, level), "");
    EXPECT_EQ(level.Title, "Test");
    EXPECT_EQ(level.Columns, 10);
    EXPECT_EQ(level.Rows, 7);
    EXPECT_EQ(level.StartX, 100);
    EXPECT_EQ(level.CellHeight, 35);
    EXPECT_EQ(level.Cell(kLayerSolid, 4, 6), 1);
    // '*' in the treasure map reads back as code 40.
    EXPECT_EQ(level.Cell(kLayerTreasure, 7, 3), 40);
    ASSERT_EQ(level.Fish.size(), 2u);
    EXPECT_EQ(level.Fish[0].Kind, 7);
    EXPECT_EQ(level.Fish[0].Speed, 0.75);
    EXPECT_EQ(level.Fish[0].Path, (std::vector<TPathPoint>{{300, 150}, {100, 150}}));
    // A fish given only a start and no path= gets an empty path.
    EXPECT_TRUE(level.Fish[1].Path.empty());
}

// Each legend symbol is placed alone in the centre of a 3x3 map on its own layer, with the other
// two layers empty. The text has no title or cell line, so parsing must succeed with only start
// and the three maps.
TEST(LevelSource, EveryLegendSymbolHasItsCode) {
    for (int layer = 0; layer < kGridLayers; ++layer)
        for (const TLegendEntry& entry : LayerLegend(layer)) {
            std::vector<std::string> rows(3, "...");
            rows[1][1] = entry.Symbol;
            const std::string map = Rows(rows), empty = Rows({"...", "...", "..."});
            const std::string text = "start: 0 0\nsolid:\n" + (layer == 0 ? map : empty) + "\ndecor:\n" +
                                     (layer == 1 ? map : empty) + "\ntreasure:\n" + (layer == 2 ? map : empty);
            TLevelSource level;
            ASSERT_EQ(ParseLevelSource(text, level), "") << entry.Symbol;
            EXPECT_EQ(level.Cell(layer, 1, 1), entry.Code) << entry.Symbol;
        }
}

// A named bad input and a piece of text that the parser's error message must contain.
struct BadSource {
    const char* name;
    std::string text;
    const char* error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class LevelSourceRejects : public testing::TestWithParam<BadSource> {};

// A substring match lets a case check the line number and the reason without fixing the whole
// message.
TEST_P(LevelSourceRejects, NamesTheLineAndTheReason) {
    TLevelSource level;
    const std::string error = ParseLevelSource(GetParam().text, level);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSourceRejects,
    testing::Values(
        BadSource{"UnknownSymbol", SmallLevel(Rows({"..x", "111"}), Rows({"...", "..."})),
                  "line 6: \"x\" is not in the solid legend"},
        BadSource{"RaggedMap", SmallLevel(Rows({"...", "1111"}), Rows({"...", "..."})), "line 7: map rows differ"},
        BadSource{"MapsDifferInSize", SmallLevel(Rows({"...", "111"}), Rows({"..."})), "the three maps differ in size"},
        BadSource{"MissingStart", "solid:\n.\n\ndecor:\n.\n\ntreasure:\n.\n", "start is missing"},
        BadSource{"MissingMap", "start: 1 1\nsolid:\n.\n\ndecor:\n.\n", "the treasure map is missing"},
        BadSource{"FishKind", SmallLevel(Rows({"..."}), Rows({"..."}), "fish kind=8 start=1,1\n"),
                  "kind must be 1 to 7"},
        BadSource{"FishPoint", SmallLevel(Rows({"..."}), Rows({"..."}), "fish kind=1 start=1,1 path=3\n"),
                  "a path point is"},
        BadSource{"TooManyPathPoints",
                  SmallLevel(Rows({"..."}), Rows({"..."}),
                             "fish kind=1 start=1,1 path=" +
                                 std::string("1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 11,11\n")),
                  "at most 10 points"},
        BadSource{"UnknownKey", "colour: red\n", "line 1: unknown key"}),
    [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

// Sealed encloses the crystal at column 7, row 3 in a ring of '2' tiles over columns 6 to 8 and
// rows 2 to 4. BlockedStart puts a tile at column 2, row 2, which covers x 80 to 120 and y 70 to
// 105 with 40x35 cells, so it covers the start at 100,80. FishInRock swims to y 220, and row 6
// starts at 6 * 35 = 210, so that point is in the floor.
TEST(LevelChecks, FindSealedTreasureBlockedStartAndFishNearTheStart) {
    struct Case {
        const char* name;
        std::vector<std::string> solid, treasure;
        std::string fish;
        const char* problem;
    };
    const Case cases[] = {
        {"Sealed",
         {"..........", "..........", "......222.", "......2.2.", "......222.", "..........", "1111111111"},
         {"..........", "..........", "..........", ".......*..", "..........", "..........", ".........."},
         "",
         "column 7, row 3 cannot be reached"},
        {"UnderRock",
         kOpenSolid,
         {"..........", "..........", "..........", "..........", "..........", "..........", ".....*...."},
         "",
         "column 5, row 6 lies under a solid tile"},
        {"BlockedStart",
         {"..........", "..........", "..2.......", "..........", "..........", "..........", "1111111111"},
         kOneCrystal,
         "",
         "at the start touches a solid tile"},
        {"FishAtStart", kOpenSolid, kOneCrystal, "fish kind=1 speed=1 start=300,100 path=100,100 300,100\n",
         "fish 0 swims into the start area"},
        {"FishInRock", kOpenSolid, kOneCrystal, "fish kind=2 speed=1 start=300,150 path=300,220\n",
         "fish 0 swims through a solid tile"},
    };
    for (const Case& c : cases) {
        TLevelSource source;
        ASSERT_EQ(ParseLevelSource(SmallLevel(Rows(c.solid), Rows(c.treasure), c.fish), source), "") << c.name;
        const std::string problems = Join(CheckLevelDesign(IntendedLevel(source)));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << ":\n" << problems;
    }
    // The same small level with nothing wrong gives no problems, which shows that each case above
    // is flagged only for what it changes.
    TLevelSource open;
    ASSERT_EQ(ParseLevelSource(SmallLevel(Rows(kOpenSolid), Rows(kOneCrystal)), open), "");
    EXPECT_EQ(Join(CheckLevelDesign(IntendedLevel(open))), "");
}

TEST(Levels, EveryLevelCompilesAndLoadsBackAsWritten) {
    // One level data for the whole run, as in the game: nothing from an
    // earlier level may show through.
    TLevelData game;
    for (int number = 1; number <= kLevelCount; ++number) {
        const TLevelSource source = ReadLevel(number);
        const TLevelData intended = IntendedLevel(source);
        // A fresh TLevelData for each level shows what a clean load gives. The shared `game`
        // object then shows the same result when the previous level's data is still in it.
        TLevelData fresh;
        ASSERT_EQ(LoadLevelBytes(CompileLevel(source), fresh, "compiled"), "") << number;
        EXPECT_EQ(fresh.LevelImage, intended.LevelImage) << "level " << number;
        EXPECT_EQ(fresh.FishTable, intended.FishTable) << "level " << number;

        ASSERT_EQ(LoadLevelBytes(CompileLevel(source), game, "compiled"), "") << number;
        const TLevelImage& image = game.LevelImage;
        // Every shipped level is 20 columns by 15 rows (the max indices are 19 and 14); with 40x35
        // cells that is 800 by 525 pixels.
        EXPECT_EQ(image.MaxCol(), 19);
        EXPECT_EQ(image.MaxRow(), 14);
        EXPECT_EQ(image.StartX(), source.StartX);
        EXPECT_EQ(image.StartY(), source.StartY);
        EXPECT_EQ(image.CellWidth(), 40);
        EXPECT_EQ(image.CellHeight(), 35);
        for (int layer = 0; layer < kGridLayers; ++layer)
            for (int col = 0; col < source.Columns; ++col)
                for (int row = 0; row < source.Rows; ++row)
                    ASSERT_EQ(image.Cell(layer, col, row), source.Cell(layer, col, row))
                        << "level " << number << " layer " << layer << " column " << col << " row " << row;
        // Fish counts are compared first, so the loop below never indexes past either table.
        ASSERT_EQ(game.FishTable.FishCount(), static_cast<int32_t>(source.Fish.size()));
        for (size_t i = 0; i < source.Fish.size(); ++i)
            EXPECT_EQ(game.FishTable.Fish(static_cast<int>(i)), intended.FishTable.Fish(static_cast<int>(i)));
    }
}

TEST(Levels, EveryTreasureIsReachableAndEveryStartSafe) {
    for (int number = 1; number <= kLevelCount; ++number) {
        TLevelData level;
        ASSERT_EQ(LoadLevelBytes(CompileLevel(ReadLevel(number)), level, "compiled"), "");
        // The compiled and reloaded level, not the source, is what goes through the design checks.
        EXPECT_EQ(Join(CheckLevelDesign(level)), "") << "level " << number;
    }
}

TEST(Levels, EachLevelHasTreasureDecorationAndDiffersFromItsNeighbours) {
    std::vector<TLevelSource> levels;
    for (int number = 1; number <= kLevelCount; ++number) levels.push_back(ReadLevel(number));
    std::set<std::string> titles;
    for (size_t i = 0; i < levels.size(); ++i) {
        const TLevelSource& level = levels[i];
        titles.insert(level.Title);
        // `differing` counts solid cells that changed from the previous level; it only runs from
        // the second level on, since the first has no predecessor.
        int treasure = 0, decor = 0, differing = 0;
        for (int col = 0; col < level.Columns; ++col)
            for (int row = 0; row < level.Rows; ++row) {
                treasure += level.Cell(kLayerTreasure, col, row) > 0;
                decor += level.Cell(kLayerDecor, col, row) > 0;
                if (i > 0) differing += level.Cell(kLayerSolid, col, row) != levels[i - 1].Cell(kLayerSolid, col, row);
            }
        EXPECT_GE(treasure, 6) << "level " << i + 1;
        EXPECT_GE(decor, 3) << "level " << i + 1;
        if (i > 0) {
            EXPECT_GE(differing, 20) << "levels " << i << " and " << i + 1 << " look alike";
        }
    }
    // Inserting the titles into a set removes duplicates, so the set's size matches the level
    // count only when every title is unique.
    EXPECT_EQ(titles.size(), levels.size());
}

TEST(Levels, EveryTreasureCodeAndBothPrizesAppearSomewhere) {
    // Codes are collected from both the solid and the treasure layers of every shipped level.
    std::set<int32_t> used;
    for (int number = 1; number <= kLevelCount; ++number) {
        const TLevelSource level = ReadLevel(number);
        for (int layer : {kLayerSolid, kLayerTreasure})
            for (int col = 0; col < level.Columns; ++col)
                for (int row = 0; row < level.Rows; ++row) used.insert(level.Cell(layer, col, row));
    }
    std::vector<int32_t> wanted = {100, 101};
    // The wanted list is the two prize codes 100 and 101 plus every code in the treasure legend.
    for (const TLegendEntry& entry : LayerLegend(kLayerTreasure)) wanted.push_back(entry.Code);
    ASSERT_EQ(wanted.size(), 9u);  // both prizes, four crystal codes, the small coin, two big-coin codes
    // Every wanted code must appear in at least one shipped level.
    for (int32_t code : wanted) EXPECT_TRUE(used.count(code)) << "no shipped level uses code " << code;
}

}  // namespace
