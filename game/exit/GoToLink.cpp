/*
 * Turns a file the game names, or a target string, into a watched desktop open. The target must
 * first pass AllowedLinkTarget, with the current working folder taken as the game folder.
 */
#include "game/exit/GoToLink.h"

#include <filesystem>

#include "game/exit/LinkTargets.h"
#include "platform/GameFiles.h"
#include "platform/ShellOpen.h"

namespace {

bool EndsWithUrl(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".url") == 0; }

}  // namespace

std::optional<platform::SpawnWatch> OpenTarget(const std::string& target) {
    std::error_code ec;
    // If the working folder cannot be read, nothing opens.
    const std::filesystem::path gameFolder = std::filesystem::current_path(ec);
    if (ec) return std::nullopt;
    const std::optional<std::string> allowed = AllowedLinkTarget(target, gameFolder);
    if (!allowed) return std::nullopt;
    return platform::ShellOpenWatched(*allowed);
}

std::optional<platform::SpawnWatch> OpenLink(const std::string& fileName) {
    const std::string path = platform::NativePath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // A shortcut opens the address it holds.
    return OpenTarget(EndsWithUrl(path) ? platform::ReadShortcutUrl(path) : path);
}

void OpenPlayLink() {
    // The game is ending: nobody is left to tell how it went.
    OpenLink("play.url");
}
