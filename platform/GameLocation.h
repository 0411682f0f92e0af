#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Where the game's data and settings live.
//
// The game folder holds Data/, Sounds/, wdata/ and the shortcut files. It is
// the working folder when that holds the data (a game folder started from
// inside), else the program's own folder (a build folder, an unpacked copy),
// else ../share/tidewick from the program's folder (installed).
//
// The settings folder is the game folder while that can be written and is not
// an installed one (portable use), else $XDG_DATA_HOME/tidewick, or ~/.local/share/tidewick when
// XDG_DATA_HOME is not set; it is made when the settings are first saved.

struct FoundGameFolder {
    std::filesystem::path Path;  // empty when no candidate holds the data
    bool Installed = false;  // found as ../share/tidewick: settings go to the home folder
};

// The first of the candidate folders that holds the game's data.
FoundGameFolder FindGameFolder(const std::filesystem::path& workingFolder, const std::filesystem::path& programFolder);

// The folder of the running program.
std::filesystem::path ProgramFolder();

// Finds the game folder and makes it the working folder, so that the game's
// relative file names reach it. False (nothing changed) when no folder holds the data.
bool EnterGameFolder();

// The folder EnterGameFolder chose; the program's folder before it has chosen one.
std::filesystem::path GameFolder();

// The settings folder for a game folder that may take them or not, from
// the values of XDG_DATA_HOME and HOME (empty when not set). A relative
// XDG_DATA_HOME does not count. Empty when there is nowhere to go.
std::filesystem::path SettingsFolderFor(const std::filesystem::path& gameFolder, bool portable,
                                        const std::string& xdgDataHome, const std::string& home);

// Puts this run's settings in `folder` instead (a replay that must neither
// read nor change the player's settings); an empty path undoes it.
void UseSettingsFolder(const std::filesystem::path& folder);

// The settings folder of this run (the working folder is the game folder).
std::filesystem::path SettingsFolder();

// A settings file's path: a plain name in portable use, as the game has always named it.
std::filesystem::path SettingsFile(const std::string& name);

// Makes the settings folder when it is not there yet; false with a reason in `error`.
bool MakeSettingsFolder(std::string& error);

}  // namespace platform
