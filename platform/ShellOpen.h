#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/DetachedProcess.h"

namespace platform {

// Asks the desktop to open a file or address with its usual program:
// xdg-open, started detached with an argument vector (never through a shell),
// so the game never waits for it. True when it was started. Callers decide
// what may be opened (the game's links go through OpenTarget). In headless
// mode nothing is started; the request is recorded instead.
bool ShellOpen(const std::string& target);

// The same, watched: the watch says Failed when xdg-open is missing or gives
// up (no program opens that kind of file: no web browser, say) within a few
// seconds. Headless, the request is recorded and succeeds, unless
// SetRecordedOpensFail made it fail.
SpawnWatch ShellOpenWatched(const std::string& target);
// Headless only (tests): recorded requests fail as if no program could open them.
void SetRecordedOpensFail(bool fail);

// The address a ".url" shortcut file points at (its first "URL=" line), or empty.
std::string ReadShortcutUrl(const std::string& fileName);
// The same from the file's text.
std::string ShortcutUrlFromText(std::string_view text);

std::vector<std::string> RecordedShellOpens();
void ClearRecordedShellOpens();

}  // namespace platform
