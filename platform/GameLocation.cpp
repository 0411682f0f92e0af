/*
 * Finds the game folder and the settings folder. EnterGameFolder takes the first candidate that
 * holds Data/data1.zil, makes it the working folder and records the choice in a function-local
 * static. The settings functions then read that choice, the current working folder and the
 * environment at each call, unless UseSettingsFolder has set an override, which wins over
 * everything.
 */
#include "platform/GameLocation.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

FoundGameFolder& ChosenGameFolder() {
    // Created on first use; stays empty until EnterGameFolder succeeds.
    static FoundGameFolder folder;
    return folder;
}

bool HoldsGameData(const fs::path& folder) {
    std::error_code ec;
    // An empty path is refused first, because it would make "Data/data1.zil" relative and so test
    // the working folder instead.
    return !folder.empty() && fs::is_regular_file(folder / "Data" / "data1.zil", ec);
}

fs::path& SettingsFolderOverride() {
    static fs::path folder;
    return folder;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The working folder is the game folder: it takes the settings unless installed or read-only.
bool Portable(const fs::path& workingFolder) {
    // access tests whether the real user may write there; an installed folder never counts as
    // portable, even when writable.
    return !ChosenGameFolder().Installed && access(workingFolder.c_str(), W_OK) == 0;
}

}  // namespace

FoundGameFolder FindGameFolder(const fs::path& workingFolder, const fs::path& programFolder) {
    // With no program folder this stays empty, and HoldsGameData rejects it.
    const fs::path installed = programFolder.empty() ? fs::path() : programFolder / ".." / "share" / "tidewick";
    const std::pair<fs::path, bool> candidates[] = {{workingFolder, false}, {programFolder, false}, {installed, true}};
    for (const auto& [candidate, isInstalled] : candidates) {
        if (!HoldsGameData(candidate)) continue;
        std::error_code ec;
        // Resolves the ".." of the installed candidate; when that fails the candidate is kept as
        // given.
        const fs::path canonical = fs::weakly_canonical(candidate, ec);
        return FoundGameFolder{ec ? candidate : canonical, isInstalled};
    }
    return {};
}

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    // When /proc/self/exe cannot be resolved, the current folder is used instead.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

bool EnterGameFolder() {
    std::error_code ec;
    const FoundGameFolder found = FindGameFolder(fs::current_path(ec), ProgramFolder());
    if (found.Path.empty()) return false;
    // If the change fails, the choice is not recorded, so GameFolder keeps reporting the program's
    // folder.
    fs::current_path(found.Path, ec);
    if (ec) return false;
    ChosenGameFolder() = found;
    return true;
}

fs::path GameFolder() {
    const FoundGameFolder& chosen = ChosenGameFolder();
    return chosen.Path.empty() ? ProgramFolder() : chosen.Path;
}

fs::path SettingsFolderFor(const fs::path& gameFolder, bool portable, const std::string& xdgDataHome,
                           const std::string& home) {
    if (portable) return gameFolder;
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "tidewick";
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "tidewick";
    return {};
}

void UseSettingsFolder(const fs::path& folder) { SettingsFolderOverride() = folder; }

fs::path SettingsFolder() {
    if (!SettingsFolderOverride().empty()) return SettingsFolderOverride();
    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    return SettingsFolderFor(working, Portable(working), Environment("XDG_DATA_HOME"), Environment("HOME"));
}

fs::path SettingsFile(const std::string& name) {
    if (!SettingsFolderOverride().empty()) return SettingsFolderOverride() / name;
    std::error_code ec;
    // A bare name resolves against the working folder, which is the game folder.
    if (Portable(fs::current_path(ec))) return name;
    const fs::path folder = SettingsFolder();
    // With nowhere to go, the bare name falls back to the working folder.
    return folder.empty() ? fs::path(name) : folder / name;
}

bool MakeSettingsFolder(std::string& error) {
    const fs::path folder = SettingsFolder();
    if (folder.empty()) {
        error = "Neither the game's folder nor a home folder can take the settings.";
        return false;
    }
    std::error_code ec;
    // No error when the folder already exists, so this is called on every save.
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace platform
