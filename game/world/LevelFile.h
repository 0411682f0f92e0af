#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A level file is a sequence of 128-byte records. The loader copies every
// record whole into the level image, so each record also overwrites the 124
// bytes behind the value it is read for; later records win. Header words and
// many grid cells therefore come from such copied bytes.

inline constexpr size_t kLevelRecordSize = 128;

// The grid: three layers of 41 x 41 signed 32-bit cell codes, column-major.
inline constexpr int kGridSide = 41;
inline constexpr int kGridLayers = 3;
inline constexpr int kMaxGridIndex = kGridSide - 1;
inline constexpr int kLayerSolid = 0;  // ground, bricks, prizes
inline constexpr int kLayerDecor = 1;  // corals and sea grass
inline constexpr int kLayerTreasure = 2;  // crystals and coins
inline constexpr size_t kGridCellCount = size_t{kGridLayers} * kGridSide * kGridSide;

// Byte offsets of the level image.
inline constexpr size_t kMaxColOffset = 0;
inline constexpr size_t kMaxRowOffset = 4;
inline constexpr size_t kStartXOffset = 8;
inline constexpr size_t kStartYOffset = 12;
inline constexpr size_t kCellWidthOffset = 24;
inline constexpr size_t kCellHeightOffset = 28;
inline constexpr size_t kGridOffset = 32;
// The last grid record carries 124 bytes past the grid; they land here and are never read.
inline constexpr size_t kSpillTailSize = kLevelRecordSize - 4;
inline constexpr size_t kLevelImageSize = kGridOffset + 4 * kGridCellCount + kSpillTailSize;

// The fish table: FishCount, then 11 records of 128 bytes.
inline constexpr int kFishRecordCount = 11;
inline constexpr int kMaxPathPoints = 10;
inline constexpr size_t kFishTableSize = 4 + kFishRecordCount * kLevelRecordSize;

// Offsets inside one fish record.
inline constexpr size_t kFishKindOffset = 0;
inline constexpr size_t kFishStartXOffset = 4;
inline constexpr size_t kFishStartYOffset = 8;
inline constexpr size_t kFishPointCountOffset = 32;
inline constexpr size_t kFishPathOffset = 36;
inline constexpr size_t kFishSpeedOffset = 120;

// Little-endian access to a byte area, the way the files store numbers.
int32_t ReadInt32(const uint8_t* bytes);
void WriteInt32(uint8_t* bytes, int32_t value);
double ReadDouble(const uint8_t* bytes);
void WriteDouble(uint8_t* bytes, double value);

// The level image: header words, the grid and the spill tail, as one byte area.
class TLevelImage {
public:
    int32_t MaxCol() const { return Word(kMaxColOffset); }
    int32_t MaxRow() const { return Word(kMaxRowOffset); }
    int32_t StartX() const { return Word(kStartXOffset); }
    int32_t StartY() const { return Word(kStartYOffset); }
    int32_t CellWidth() const { return Word(kCellWidthOffset); }
    int32_t CellHeight() const { return Word(kCellHeightOffset); }

    // Byte offset of a cell; layer 0..2, column and row 0..40.
    static size_t CellOffset(int layer, int col, int row);
    int32_t Cell(int layer, int col, int row) const { return Word(CellOffset(layer, col, row)); }
    void SetCell(int layer, int col, int row, int32_t code) { SetWord(CellOffset(layer, col, row), code); }

    int32_t Word(size_t offset) const { return ReadInt32(bytes_.data() + offset); }
    void SetWord(size_t offset, int32_t value) { WriteInt32(bytes_.data() + offset, value); }

    std::array<uint8_t, kLevelImageSize>& Bytes() { return bytes_; }
    const std::array<uint8_t, kLevelImageSize>& Bytes() const { return bytes_; }

    bool operator==(const TLevelImage&) const = default;

private:
    std::array<uint8_t, kLevelImageSize> bytes_{};
};

struct TPathPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPathPoint&) const = default;
};

// One fish record, decoded. Reserved bytes are not kept.
struct TFishRecord {
    int32_t Kind = 0;  // picture "fish" + Kind, and its contact outline
    int32_t StartX = 0;  // centre at creation
    int32_t StartY = 0;
    int32_t PointCount = 0;  // path points in use
    std::array<TPathPoint, kMaxPathPoints> Path{};
    double Speed = 0;  // pixels per tick along the path
    bool operator==(const TFishRecord&) const = default;
};

// FishCount and the 11 fish records, as one byte area.
class TFishTable {
public:
    int32_t FishCount() const { return ReadInt32(bytes_.data()); }
    void SetFishCount(int32_t count) { WriteInt32(bytes_.data(), count); }

    // index 0..10
    static size_t RecordOffset(int index) { return 4 + static_cast<size_t>(index) * kLevelRecordSize; }
    TFishRecord Fish(int index) const;
    void SetFish(int index, const TFishRecord& fish);

    std::array<uint8_t, kFishTableSize>& Bytes() { return bytes_; }
    const std::array<uint8_t, kFishTableSize>& Bytes() const { return bytes_; }

    bool operator==(const TFishTable&) const = default;

private:
    std::array<uint8_t, kFishTableSize> bytes_{};
};

// What the level loader fills. It lives for the whole run and is not
// cleared between levels: cells a short file does not reach keep their values.
struct TLevelData {
    TLevelImage LevelImage;
    TFishTable FishTable;
};

// "Data\data<level>.vdata".
std::string LevelFileName(int level);

// Reads a level file into `level`. Returns an empty string on success,
// otherwise the reason; on failure `level` is left exactly as it was.
// Backslashes in the name are folder separators.
[[nodiscard]] std::string LoadLevel(const std::string& fileName, TLevelData& level);

// The same from bytes already in memory; `name` appears in error messages.
[[nodiscard]] std::string LoadLevelBytes(std::string_view bytes, TLevelData& level, const std::string& name);
