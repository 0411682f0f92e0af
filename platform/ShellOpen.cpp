#include "platform/ShellOpen.h"

#include <fstream>
#include <mutex>

#include "platform/DetachedProcess.h"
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

std::string ReadShortcutUrl(const std::string& fileName) {
    std::ifstream in(fileName);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("URL=", 0) == 0) return line.substr(4);
    }
    return {};
}

bool ShellOpen(const std::string& target) {
    if (target.empty()) return false;
    if (IsHeadless()) {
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
