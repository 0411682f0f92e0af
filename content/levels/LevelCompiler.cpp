/*
 * Turns a parsed level source into the in-memory level image and fish table the loader should end
 * up holding, then serialises them as a run of fixed-size records. IntendedLevel fills the header
 * words, every cell of each layer and up to kFishRecordCount fish records. CompileLevel calls it
 * and copies kLevelRecordSize-byte windows of that image and table: three header windows, one
 * window at each cell's offset, the table's first window, then one window per fish record.
 */
#include "content/levels/LevelCompiler.h"

namespace {

void AppendBytes(std::string& out, const uint8_t* bytes, size_t count) {
    out.append(reinterpret_cast<const char*>(bytes), count);
}

// The 128 bytes of the image from `offset`; past its end, zeros.
void AppendImageRecord(std::string& out, const TLevelImage& image, size_t offset) {
    uint8_t record[kLevelRecordSize] = {};
    // Reading stops at kLevelImageSize, so a window that starts less than one record before the
    // image's end is padded with zeros rather than read past the end.
    for (size_t i = 0; i < kLevelRecordSize && offset + i < kLevelImageSize; ++i) record[i] = image.Bytes()[offset + i];
    AppendBytes(out, record, kLevelRecordSize);
}

TFishRecord FishRecordOf(const TFishSource& fish) {
    TFishRecord record;
    record.Kind = fish.Kind;
    record.StartX = fish.StartX;
    record.StartY = fish.StartY;
    record.PointCount = static_cast<int32_t>(fish.Path.size());
    // Copies only as many points as the record's fixed Path array holds.
    for (size_t k = 0; k < fish.Path.size() && k < record.Path.size(); ++k) record.Path[k] = fish.Path[k];
    record.Speed = fish.Speed;
    return record;
}

}  // namespace

TLevelData IntendedLevel(const TLevelSource& level) {
    TLevelData data;
    TLevelImage& image = data.LevelImage;
    // The header stores the last column and row index rather than the count: a 20-column map
    // stores 19.
    image.SetWord(kMaxColOffset, level.Columns - 1);
    image.SetWord(kMaxRowOffset, level.Rows - 1);
    image.SetWord(kStartXOffset, level.StartX);
    image.SetWord(kStartYOffset, level.StartY);
    image.SetWord(kCellWidthOffset, level.CellWidth);
    image.SetWord(kCellHeightOffset, level.CellHeight);
    for (int layer = 0; layer < kGridLayers; ++layer)
        for (int col = 0; col < level.Columns; ++col)
            for (int row = 0; row < level.Rows; ++row) image.SetCell(layer, col, row, level.Cell(layer, col, row));

    TFishTable& table = data.FishTable;
    table.SetFishCount(static_cast<int32_t>(level.Fish.size()));
    for (size_t i = 0; i < level.Fish.size() && i < kFishRecordCount; ++i)
        table.SetFish(static_cast<int>(i), FishRecordOf(level.Fish[i]));
    return data;
}

std::string CompileLevel(const TLevelSource& level) {
    const TLevelData data = IntendedLevel(level);
    const TLevelImage& image = data.LevelImage;
    std::string out;
    // Each header window starts at the first word it is meant to carry, so that word and the ones
    // after it arrive with their intended values.
    for (size_t offset : {kMaxColOffset, kCellWidthOffset, kStartXOffset}) AppendImageRecord(out, image, offset);
    // Cells go out layer by layer, then row by row, each as the window that begins at that cell's
    // own offset in the image.
    for (int layer = 0; layer < kGridLayers; ++layer)
        for (int row = 0; row < level.Rows; ++row)
            for (int col = 0; col < level.Columns; ++col)
                AppendImageRecord(out, image, TLevelImage::CellOffset(layer, col, row));

    // The count record also covers the start of fish record 0, which follows it.
    const auto& table = data.FishTable.Bytes();
    AppendBytes(out, table.data(), kLevelRecordSize);
    for (size_t i = 0; i < level.Fish.size(); ++i)
        AppendBytes(out, table.data() + TFishTable::RecordOffset(static_cast<int>(i)), kLevelRecordSize);
    return out;
}
