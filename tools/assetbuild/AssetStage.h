#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One stage of the content pipeline.
struct AssetStage {
    std::string name;
    // Builds the stage's files under `out` from the sources under `source`;
    // returns false after printing what went wrong.
    std::function<bool(const std::filesystem::path& out, const std::filesystem::path& source)> build;
};

std::vector<AssetStage>& AssetStages();

// Registers a stage from a static object in a Stage*.cpp file.
struct AssetStageRegistrar {
    explicit AssetStageRegistrar(AssetStage stage) { AssetStages().push_back(std::move(stage)); }
};

// Writes `bytes` to `path` unless the file already holds exactly them, so
// unchanged outputs keep their timestamps. Creates parent folders.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes);
