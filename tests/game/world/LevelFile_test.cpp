#include "game/world/LevelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A signed 32-bit number as the file stores it: four bytes, lowest first.
// Written out here rather than with the loader's own helpers.
std::string Int32Bytes(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF), static_cast<char>(bits >> 16 & 0xFF),
            static_cast<char>(bits >> 24)};
}

// A level file assembled record by record.
class FileBuilder {
public:
    // A record whose word k is word(k).
    FileBuilder& Record(const std::function<int32_t(int)>& word) {
        for (int k = 0; k < 32; ++k) bytes_ += Int32Bytes(word(k));
        return *this;
    }
    // A record that starts with the given words and is zero behind them.
    FileBuilder& Words(std::vector<int32_t> words) {
        words.resize(32, 0);
        return Record([&](int k) { return words[k]; });
    }
    FileBuilder& Bytes(size_t count, char value) {
        bytes_.append(count, value);
        return *this;
    }
    FileBuilder& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& Str() const { return bytes_; }

private:
    std::string bytes_;
};

// Header records: MaxCol/MaxRow, then the record that lands on CellWidth,
// then StartX, StartY, two reserved words, CellWidth, CellHeight.
FileBuilder Header(int32_t maxCol, int32_t maxRow) {
    FileBuilder file;
    file.Words({maxCol, maxRow}).Words({}).Words({300, 250, 0, 0, 40, 35});
    return file;
}

// Tags every word of every grid record with where it came from: the grid
// index the record was read for, times 100, plus the word's place in it.
FileBuilder TaggedGrid(int32_t maxCol, int32_t maxRow) {
    FileBuilder file = Header(maxCol, maxRow);
    for (int layer = 0; layer < kGridLayers; ++layer)
        for (int row = 0; row <= maxRow; ++row)
            for (int col = 0; col <= maxCol; ++col) {
                const int32_t index = layer * kGridSide * kGridSide + col * kGridSide + row;
                file.Record([&](int k) { return index * 100 + k; });
            }
    return file;
}

std::string Load(const std::string& bytes, TLevelData& level) { return LoadLevelBytes(bytes, level, "fixture"); }

TEST(LevelFile, ThreeRecordsLoadedFirstGiveTheHeaderAndNoFish) {
    FileBuilder file;
    // Word k of record n is n * 1000 + k, so every copied word names its
    // source; only the grid size must be a real one.
    file.Record([](int k) { return k == 0 ? 19 : k == 1 ? 14 : 1000 + k; });
    for (int n = 2; n <= 3; ++n) file.Record([n](int k) { return n * 1000 + k; });
    TLevelData level;
    ASSERT_EQ(Load(file.Str(), level), "");

    const TLevelImage& image = level.LevelImage;
    EXPECT_EQ(image.MaxCol(), 19);
    EXPECT_EQ(image.MaxRow(), 14);
    EXPECT_EQ(image.StartX(), 3000);
    EXPECT_EQ(image.StartY(), 3001);
    EXPECT_EQ(image.CellWidth(), 3004);
    EXPECT_EQ(image.CellHeight(), 3005);
    EXPECT_EQ(image.Cell(0, 0, 0), 3006);  // third record reaches grid rows 0..25
    EXPECT_EQ(image.Cell(0, 0, 25), 3031);
    EXPECT_EQ(image.Cell(0, 0, 26), 2028);  // second record: rows 26..29 only
    EXPECT_EQ(image.Cell(0, 0, 29), 2031);
    EXPECT_EQ(image.Cell(0, 0, 30), 0);
    EXPECT_EQ(image.Cell(2, 40, 40), 0);
    EXPECT_EQ(level.FishTable.FishCount(), 0);
}

TEST(LevelFile, ShortCountRecordSetsFishCountWithoutError) {
    TLevelData level;
    level.FishTable.SetFishCount(3);  // left over from an earlier level
    const std::string file = Header(19, 14).Raw(Int32Bytes(-2)).Bytes(46, '\x07').Str();
    ASSERT_EQ(file.size(), 3 * 128 + 50u);
    ASSERT_EQ(Load(file, level), "");
    EXPECT_EQ(level.FishTable.FishCount(), -2);
    EXPECT_EQ(level.FishTable.Fish(0).Kind, 0x07070707);  // the rest lands on fish record 0
    EXPECT_EQ(level.FishTable.Fish(1).Kind, 0);
}

TEST(LevelFile, LaterRecordsOverwriteEarlierCells) {
    TLevelData level;
    ASSERT_EQ(Load(TaggedGrid(19, 14).Words({0}).Str(), level), "");
    const TLevelImage& image = level.LevelImage;
    // Cell (0, 1, 2) is read in row 2; the record of column 0, row 14 comes
    // later and carries it in its bytes 116..119 (word 29).
    EXPECT_EQ(image.Cell(0, 1, 2), 14 * 100 + 29);
    // A cell that no later record reaches keeps its own record's first word.
    EXPECT_EQ(image.Cell(0, 19, 14), (19 * 41 + 14) * 100);
    // The header survives the grid.
    EXPECT_EQ(image.MaxCol(), 19);
    EXPECT_EQ(image.CellHeight(), 35);
}

TEST(LevelFile, LastRecordOfTheGridWritesOnlyTheSpillTail) {
    TLevelData level;
    ASSERT_EQ(Load(TaggedGrid(40, 40).Words({0}).Str(), level), "");
    const int32_t last = 3 * 41 * 41 - 1;
    EXPECT_EQ(level.LevelImage.Cell(2, 40, 40), last * 100);
    const auto& bytes = level.LevelImage.Bytes();
    const size_t tail = kLevelImageSize - kSpillTailSize;
    for (int k = 1; k < 32; ++k) EXPECT_EQ(ReadInt32(bytes.data() + tail + 4 * (k - 1)), last * 100 + k);
    EXPECT_EQ(level.FishTable.FishCount(), 0);
}

TEST(LevelFile, GridCellsBeyondTheFileKeepTheirValues) {
    TLevelData level;
    level.LevelImage.SetCell(2, 5, 5, 44);
    // The file ends after the first grid record: no error, FishCount kept.
    level.FishTable.SetFishCount(0);
    ASSERT_EQ(Load(Header(19, 14).Words({7}).Str(), level), "");
    EXPECT_EQ(level.LevelImage.Cell(0, 0, 0), 7);
    EXPECT_EQ(level.LevelImage.Cell(2, 5, 5), 44);
}

TEST(LevelFile, FishRecordsDecode) {
    FileBuilder file = Header(-1, -1);  // no grid records at all
    file.Words({2});
    file.Words({7, 400, 200, 0, 0, 0, 0, 0, 3, 10, 20, 30, 40, 50, 60});
    // The second record byte by byte: kind 3 at 0, 10 path points at 32, the
    // last point (-5, 9) at 108, and the speed 1.75 as a little-endian IEEE
    // double (0x3FFC000000000000) at 120; the reserved bytes hold junk.
    std::string speedy(128, '\x5A');
    speedy.replace(0, 12, Int32Bytes(3) + Int32Bytes(-1) + Int32Bytes(0x01020304));
    speedy.replace(32, 4, Int32Bytes(10));
    for (int k = 0; k < 10; ++k) speedy.replace(36 + 8 * k, 8, Int32Bytes(k) + Int32Bytes(100 + k));
    speedy.replace(108, 8, Int32Bytes(-5) + Int32Bytes(9));
    speedy.replace(120, 8, std::string("\x00\x00\x00\x00\x00\x00\xFC\x3F", 8));
    file.Raw(speedy);

    TLevelData level;
    ASSERT_EQ(Load(file.Str(), level), "");
    ASSERT_EQ(level.FishTable.FishCount(), 2);
    const TFishRecord big = level.FishTable.Fish(0);
    EXPECT_EQ(big.Kind, 7);
    EXPECT_EQ(big.StartX, 400);
    EXPECT_EQ(big.StartY, 200);
    EXPECT_EQ(big.PointCount, 3);
    EXPECT_EQ(big.Path[2], (TPathPoint{50, 60}));
    EXPECT_EQ(big.Speed, 0.0);
    const TFishRecord fast = level.FishTable.Fish(1);
    EXPECT_EQ(fast.Kind, 3);
    EXPECT_EQ(fast.StartX, -1);
    EXPECT_EQ(fast.StartY, 0x01020304);
    EXPECT_EQ(fast.PointCount, 10);
    EXPECT_EQ(fast.Path[0], (TPathPoint{0, 100}));
    EXPECT_EQ(fast.Path[8], (TPathPoint{8, 108}));
    EXPECT_EQ(fast.Path[9], (TPathPoint{-5, 9}));
    EXPECT_EQ(fast.Speed, 1.75);
}

struct RejectCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class LevelFileRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(LevelFileRejects, WithAReasonAndLeavesTheLevelAsItWas) {
    TLevelData level;
    level.LevelImage.SetCell(1, 3, 4, 22);
    level.FishTable.SetFishCount(1);
    const TLevelData before = level;
    const std::string error = Load(GetParam().bytes, level);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(level.LevelImage, before.LevelImage);
    EXPECT_EQ(level.FishTable, before.FishTable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileRejects,
    testing::Values(RejectCase{"Empty", "", "end of file in the header"},
                    RejectCase{"InsideFirstHeaderRecord", std::string(100, '\0'), "end of file in the header"},
                    RejectCase{"InsideThirdHeaderRecord", std::string(300, '\0'), "end of file in the header"},
                    RejectCase{"InsideWantedFishRecord", Header(-1, -1).Words({2}).Words({1}).Bytes(60, '\0').Str(),
                               "end of file in fish record 1"},
                    // The count record is missing, so FishCount stays 1 and its record is wanted.
                    RejectCase{"NoCountRecordAfterAFishLevel", Header(-1, -1).Str(), "end of file in fish record 0"},
                    RejectCase{"MaxColAbove40", Header(41, 14).Str(), "MaxCol 41 is above 40"},
                    RejectCase{"MaxRowAbove40", Header(19, 41).Str(), "MaxRow 41 is above 40"},
                    RejectCase{"FishCountAbove11", Header(-1, -1).Words({12}).Str(), "FishCount 12 is above 11"},
                    RejectCase{"PathAbove10Points", Header(-1, -1).Words({1}).Words({1, 0, 0, 0, 0, 0, 0, 0, 11}).Str(),
                               "11 path points"}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST(LevelFile, LoadsFromDiskWithBackslashNames) {
    EXPECT_EQ(LevelFileName(7), "Data\\data7.vdata");
    const fs::path folder = fs::temp_directory_path() / ("tidewick_level_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Data");
    {
        std::ofstream out(folder / "Data" / "data7.vdata", std::ios::binary);
        const std::string bytes = Header(19, 14).Words({0}).Str();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TLevelData level;
    EXPECT_EQ(LoadLevel(folder.string() + "\\" + LevelFileName(7), level), "");
    EXPECT_EQ(level.LevelImage.MaxCol(), 19);
    EXPECT_NE(LoadLevel(folder.string() + "\\Data\\data8.vdata", level).find("Cannot open"), std::string::npos);
    fs::remove_all(folder);
}

}  // namespace
