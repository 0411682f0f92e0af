#pragma once
#include <filesystem>
#include <string>

// A temporary working folder for the game: the built game folder's data
// (Data, Sounds, wdata, shortcut files) linked in, no program and no
// settings file. Removed with everything in it when it goes.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // The file's bytes, empty when it cannot be read.
    std::string ReadFile(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Whether the build made the game's data files: tests that play the real
// levels skip without them.
bool HaveGameData();

// The built game program.
std::string GameProgram();
