#include "game/world/LevelFile.h"

#include "platform/GameFiles.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

namespace {

// The most bytes a load can consume: three header records, one record per
// grid cell, the count record and eleven fish records. Reading more of a
// file could never change the result.
constexpr size_t kMostBytesRead = (3 + kGridCellCount + 1 + kFishRecordCount) * kLevelRecordSize;

// Hands out a file's bytes record by record. The end of the file counts in
// whole records: a trailing partial record is never read as one.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return position_ / kLevelRecordSize >= bytes_.size() / kLevelRecordSize; }

    // Copies the next whole record; false, copying nothing, when fewer than 128 bytes remain.
    bool ReadRecord(uint8_t* destination) {
        if (bytes_.size() - position_ < kLevelRecordSize) return false;
        std::memcpy(destination, bytes_.data() + position_, kLevelRecordSize);
        position_ += kLevelRecordSize;
        return true;
    }

    // Copies whatever remains of the next record, up to 128 bytes.
    void ReadPartialRecord(uint8_t* destination) {
        const size_t count = std::min(kLevelRecordSize, bytes_.size() - position_);
        std::memcpy(destination, bytes_.data() + position_, count);
        position_ += count;
    }

private:
    std::string_view bytes_;
    size_t position_ = 0;
};

std::string Rejected(const std::string& name, const std::string& reason) {
    return "Level file " + name + ": " + reason;
}

// The three header records land at MaxCol, CellWidth and StartX, in that order.
bool ReadHeader(RecordReader& in, TLevelImage& image) {
    auto& bytes = image.Bytes();
    return in.ReadRecord(bytes.data() + kMaxColOffset) && in.ReadRecord(bytes.data() + kCellWidthOffset) &&
           in.ReadRecord(bytes.data() + kStartXOffset);
}

// Layer by layer, rows outer and columns inner, one record per cell while the file lasts.
void ReadGrid(RecordReader& in, TLevelImage& image) {
    auto& bytes = image.Bytes();
    for (int layer = 0; layer < kGridLayers; ++layer) {
        for (int row = 0; row <= image.MaxRow(); ++row) {
            for (int col = 0; col <= image.MaxCol(); ++col) {
                if (in.AtEnd()) return;
                in.ReadRecord(bytes.data() + TLevelImage::CellOffset(layer, col, row));
            }
        }
    }
}

std::string CheckGridSize(const TLevelImage& image, const std::string& name) {
    if (image.MaxCol() > kMaxGridIndex)
        return Rejected(name, "MaxCol " + std::to_string(image.MaxCol()) + " is above 40");
    if (image.MaxRow() > kMaxGridIndex)
        return Rejected(name, "MaxRow " + std::to_string(image.MaxRow()) + " is above 40");
    return {};
}

// The count record, then one record per fish; every record is zeroed first.
std::string ReadFish(RecordReader& in, TFishTable& table, const std::string& name) {
    auto& bytes = table.Bytes();
    std::fill(bytes.begin() + 4, bytes.end(), uint8_t{0});
    in.ReadPartialRecord(bytes.data());
    const int32_t count = table.FishCount();
    if (count > kFishRecordCount) return Rejected(name, "FishCount " + std::to_string(count) + " is above 11");
    for (int i = 0; i < count; ++i) {
        if (!in.ReadRecord(bytes.data() + TFishTable::RecordOffset(i)))
            return Rejected(name, "read beyond end of file in fish record " + std::to_string(i));
        const int32_t points = table.Fish(i).PointCount;
        if (points > kMaxPathPoints)
            return Rejected(name, "fish " + std::to_string(i) + " has " + std::to_string(points) +
                                      " path points, more than 10");
    }
    return {};
}

}  // namespace

int32_t ReadInt32(const uint8_t* bytes) {
    const uint32_t value =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value);
}

void WriteInt32(uint8_t* bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double ReadDouble(const uint8_t* bytes) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    return std::bit_cast<double>(bits);
}

void WriteDouble(uint8_t* bytes, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

size_t TLevelImage::CellOffset(int layer, int col, int row) {
    const size_t index = static_cast<size_t>(layer) * kGridSide * kGridSide + static_cast<size_t>(col) * kGridSide +
                         static_cast<size_t>(row);
    return kGridOffset + 4 * index;
}

TFishRecord TFishTable::Fish(int index) const {
    const uint8_t* record = bytes_.data() + RecordOffset(index);
    TFishRecord fish;
    fish.Kind = ReadInt32(record + kFishKindOffset);
    fish.StartX = ReadInt32(record + kFishStartXOffset);
    fish.StartY = ReadInt32(record + kFishStartYOffset);
    fish.PointCount = ReadInt32(record + kFishPointCountOffset);
    for (int k = 0; k < kMaxPathPoints; ++k) {
        fish.Path[k].X = ReadInt32(record + kFishPathOffset + 8 * k);
        fish.Path[k].Y = ReadInt32(record + kFishPathOffset + 8 * k + 4);
    }
    fish.Speed = ReadDouble(record + kFishSpeedOffset);
    return fish;
}

void TFishTable::SetFish(int index, const TFishRecord& fish) {
    uint8_t* record = bytes_.data() + RecordOffset(index);
    WriteInt32(record + kFishKindOffset, fish.Kind);
    WriteInt32(record + kFishStartXOffset, fish.StartX);
    WriteInt32(record + kFishStartYOffset, fish.StartY);
    WriteInt32(record + kFishPointCountOffset, fish.PointCount);
    for (int k = 0; k < kMaxPathPoints; ++k) {
        WriteInt32(record + kFishPathOffset + 8 * k, fish.Path[k].X);
        WriteInt32(record + kFishPathOffset + 8 * k + 4, fish.Path[k].Y);
    }
    WriteDouble(record + kFishSpeedOffset, fish.Speed);
}

std::string LevelFileName(int level) { return "Data\\data" + std::to_string(level) + ".vdata"; }

std::string LoadLevelBytes(std::string_view bytes, TLevelData& level, const std::string& name) {
    // Work on a copy so that a rejected file leaves the level as it was.
    TLevelData loaded = level;
    RecordReader in(bytes);
    if (!ReadHeader(in, loaded.LevelImage)) return Rejected(name, "read beyond end of file in the header");
    if (std::string error = CheckGridSize(loaded.LevelImage, name); !error.empty()) return error;
    ReadGrid(in, loaded.LevelImage);
    if (std::string error = ReadFish(in, loaded.FishTable, name); !error.empty()) return error;
    level = loaded;
    return {};
}

std::string LoadLevel(const std::string& fileName, TLevelData& level) {
    const std::string path = platform::NativePath(fileName);
    std::ifstream file(path, std::ios::binary);
    if (!file) return "Cannot open level file " + path;
    std::string bytes(kMostBytesRead, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return "Cannot read level file " + path;
    bytes.resize(static_cast<size_t>(file.gcount()));
    return LoadLevelBytes(bytes, level, path);
}
