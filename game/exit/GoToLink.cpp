#include "game/exit/GoToLink.h"

#include <filesystem>

#include "game/exit/LinkTargets.h"
#include "platform/GameFiles.h"
#include "platform/ShellOpen.h"

namespace {

bool EndsWithUrl(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".url") == 0;
}

} // namespace

bool OpenTarget(const std::string& target) {
    std::error_code ec;
    const std::filesystem::path gameFolder = std::filesystem::current_path(ec);
    if (ec) return false;
    const std::optional<std::string> allowed = AllowedLinkTarget(target, gameFolder);
    return allowed && platform::ShellOpen(*allowed);
}

void OpenLink(const std::string& fileName) {
    const std::string path = platform::NativePath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    // A shortcut opens the address it holds.
    OpenTarget(EndsWithUrl(path) ? platform::ReadShortcutUrl(path) : path);
}

void OpenPlayLink() { OpenLink("play.url"); }
