#include "platform/ShellOpen.h"

#include <mutex>

#include "platform/DetachedProcess.h"
#include "platform/GameFiles.h"
#include "platform/Headless.h"

namespace platform {
namespace {

std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& Records() {
    static std::vector<std::string> records;
    return records;
}

} // namespace

std::string ShortcutUrlFromText(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, 4) == "URL=") return std::string(line.substr(4));
        start = end + 1;
    }
    return {};
}

std::string ReadShortcutUrl(const std::string& fileName) {
    std::string text;
    return ReadWholeFile(fileName, text) ? ShortcutUrlFromText(text) : std::string();
}

bool ShellOpen(const std::string& target) {
    if (target.empty()) return false;
    if (IsHeadless() || IsScriptedRun()) {
        std::lock_guard lock(RecordMutex());
        Records().push_back(target);
        return true;
    }
    // The target is one argument: nothing in it is read by a shell. A leading
    // "-" would read as an option, so such a name is passed as a path.
    const std::string argument = target[0] == '-' ? "./" + target : target;
    // A browser that xdg-open starts in the foreground must not hold up the game.
    return SpawnDetached({"xdg-open", argument});
}

std::vector<std::string> RecordedShellOpens() {
    std::lock_guard lock(RecordMutex());
    return Records();
}

void ClearRecordedShellOpens() {
    std::lock_guard lock(RecordMutex());
    Records().clear();
}

} // namespace platform
