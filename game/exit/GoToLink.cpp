#include "game/exit/GoToLink.h"

#include <algorithm>
#include <filesystem>

#include "platform/GameFiles.h"
#include "platform/ShellOpen.h"

namespace {

// "file:wdata/page.html" names a file of the game folder: make it an absolute address.
std::string ResolveFileUrl(const std::string& url) {
    if (url.rfind("file:", 0) != 0 || url.rfind("file://", 0) == 0) return url;
    std::error_code ec;
    return "file://" + std::filesystem::absolute(platform::NativePath(url.substr(5)), ec).string();
}

bool EndsWithUrl(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".url") == 0;
}

} // namespace

void OpenLink(const std::string& fileName) {
    const std::string path = platform::NativePath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    if (EndsWithUrl(path)) {
        // A shortcut opens the address it holds.
        const std::string url = platform::ReadShortcutUrl(path);
        if (!url.empty()) platform::ShellOpen(ResolveFileUrl(url));
        return;
    }
    platform::ShellOpen(std::filesystem::absolute(path, ec).string());
}

void OpenPlayLink() { OpenLink("play.url"); }
