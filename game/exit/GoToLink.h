#pragma once
#include <string>

// Opens a shortcut (.url) file or any other file with the desktop when it
// exists in the working folder; names may use "\" as the folder separator.
void OpenLink(const std::string& fileName);
// Opens "play.url" when it exists; called when the program ends.
void OpenPlayLink();
