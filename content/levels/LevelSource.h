#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/LevelFile.h"

// A level as its designer writes it (content/levels/levelNN.txt): three
// character maps, the diver's start, the cell size and the fish. See the
// README beside the level files for the format and the legend.

struct TFishSource {
    int Kind = 1;
    int StartX = 0;  // centre of the fish at creation
    int StartY = 0;
    double Speed = 1.0;  // pixels per tick
    std::vector<TPathPoint> Path;
};

struct TLevelSource {
    std::string Title;
    int CellWidth = 40;
    int CellHeight = 35;
    int StartX = 0;  // centre of the diver at creation
    int StartY = 0;
    int Columns = 0;
    int Rows = 0;
    // Cell codes of the solid, decoration and treasure layers, column-major.
    std::array<std::vector<int32_t>, kGridLayers> Layers;
    std::vector<TFishSource> Fish;

    int32_t Cell(int layer, int col, int row) const { return Layers[layer][col * Rows + row]; }
};

// The map character of each cell code, by layer; '.' is code 0.
struct TLegendEntry {
    char Symbol;
    int32_t Code;
};
const std::vector<TLegendEntry>& LayerLegend(int layer);

// Parses a level text. Returns an empty string on success, otherwise
// "line N: reason".
[[nodiscard]] std::string ParseLevelSource(std::string_view text, TLevelSource& level);

// Reads and parses a file; the error names the file.
[[nodiscard]] std::string ReadLevelSource(const std::filesystem::path& path, TLevelSource& level);

// content/levels/level07.txt for level 7.
std::filesystem::path LevelSourcePath(const std::filesystem::path& levelsFolder, int level);

inline constexpr int kLevelCount = 27;
