#pragma once
#include <optional>
#include <string>

#include "platform/DetachedProcess.h"

// Hands an http or https address, or a document file inside the game folder,
// to the desktop to open, without waiting for it; anything else is refused
// and nothing opens (the rule is AllowedLinkTarget). The watch of the opening
// when it was handed over (it says later whether a program took it), nothing
// when it was refused.
std::optional<platform::SpawnWatch> OpenTarget(const std::string& target);

// Opens a file the game names ("\" may separate folders): a ".url" shortcut
// opens the address on its "URL=" line, any other file opens itself; both only
// as OpenTarget allows. A missing file does nothing.
std::optional<platform::SpawnWatch> OpenLink(const std::string& fileName);
// Opens "play.url" when it exists; called when the program ends.
void OpenPlayLink();
