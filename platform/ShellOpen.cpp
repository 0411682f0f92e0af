#include "platform/ShellOpen.h"

#include <mutex>

#include "platform/DetachedProcess.h"
#include "platform/GameFiles.h"
#include "platform/Headless.h"

namespace platform {
namespace {

std::mutex& OpenRecordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& OpenRecords() {
    static std::vector<std::string> records;
    return records;
}

bool& RecordedOpensFail() {
    static bool fail = false;
    return fail;
}

// How long a program that opens a link may take to give up before the link
// counts as opened: long enough for xdg-open to try every browser it knows.
constexpr int kOpenWatchMilliseconds = 8000;

// The target as one argument: nothing in it is read by a shell. A leading
// "-" would read as an option, so such a name is passed as a path.
std::vector<std::string> OpenCommand(const std::string& target) {
    return {"xdg-open", target[0] == '-' ? "./" + target : target};
}

// Headless and scripted runs record what they would open.
bool Record(const std::string& target) {
    if (!IsHeadless() && !IsScriptedRun()) return false;
    std::lock_guard lock(OpenRecordMutex());
    OpenRecords().push_back(target);
    return true;
}

}  // namespace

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
    if (Record(target)) return true;
    // A browser that xdg-open starts in the foreground must not hold up the game.
    return SpawnDetached(OpenCommand(target));
}

SpawnWatch ShellOpenWatched(const std::string& target) {
    if (target.empty()) return SpawnWatch();
    if (Record(target)) {
        std::lock_guard lock(OpenRecordMutex());
        return SpawnWatch::Known(RecordedOpensFail() ? SpawnOutcome::Failed : SpawnOutcome::Succeeded);
    }
    return SpawnWatched(OpenCommand(target), kOpenWatchMilliseconds);
}

void SetRecordedOpensFail(bool fail) {
    std::lock_guard lock(OpenRecordMutex());
    RecordedOpensFail() = fail;
}

std::vector<std::string> RecordedShellOpens() {
    std::lock_guard lock(OpenRecordMutex());
    return OpenRecords();
}

void ClearRecordedShellOpens() {
    std::lock_guard lock(OpenRecordMutex());
    OpenRecords().clear();
}

}  // namespace platform
